// What the cards and buttons that make levels on the device share: the breathing ring while the
// level is made, and opening the made level in the puzzle scene.
#pragma once
#include <optional>
#include <string>

#include "core/rules/LevelData.h"
#include "core/solver/Generator.h"
#include "core/solver/LevelMaking.h"
#include "engine/Object.h"

// Once a frame while a making runs: turns and breathes the ring (a ring reads as round whatever
// its turn, so the breath is what shows it working) and keeps the window awake. Once the making
// has ended it hides the ring and hands over what take() gave; nothing while it still runs.
std::optional<std::optional<GeneratedLevel>> takeWhileBreathing(LevelMaking& making, eng::GameObject* ring,
                                                                float& clock);
// Hands level to the puzzle scene as `number` of `pack` and slides there.
void playGenerated(const std::string& pack, int number, LevelData level);
// What the chosen level needs before the puzzle scene opens on it. A made level this run no longer
// holds (the game was ended while playing it) is made again: the day's puzzle from its date and a
// pack's further level from its seed index, so the level is the one that was played.
struct ChosenLevelMaking {
  const PackSettings* pack = nullptr;
  LevelRequest request;
};
enum class ChosenLevel { Held, ToMake, CannotBeMade };
// Fills making when the level is to be made.
ChosenLevel chosenLevelNeeds(ChosenLevelMaking& making);
