// What the tutorials teach on the loaded board: the slide the hand shows (the first slide of a
// shortest answer, found by the solver), the level that introduces boosters, the key frames written
// from the board at scene start, and the hint text that shows while a tutorial plays.
#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/rules/LevelData.h"
#include "core/rules/PathRules.h"
#include "engine/Object.h"
#include "tutorial/Tutorial.h"

class Board;
class Level;

// A slide from one board cell to its neighbour, cells (x, y).
struct TeachingMove {
  int fromX = 0, fromY = 0, toX = 0, toY = 0;
  bool operator==(const TeachingMove&) const = default;
};

// The level's record with the board as it stands now (after the player's slides), as the solver
// reads a level.
LevelData boardAsItStands(const Level& level, const Board& board);

// The hand's stroke for one slide: rest on the tile, glide to the cell it goes to, rest there.
std::vector<Tutorial::KeyFrame> slideStroke(eng::Vec3 from, eng::Vec3 to, float holdSeconds, float glideSeconds);

// The first slide of a shortest answer from the level's board as it stands. A slide that merely
// drops a tile into its solved cell can break the pipe elsewhere and cost the player stars on a
// teaching level. The search is bounded by states alone, never by the clock, so every machine shows
// the same hand; nothing when it finds no answer within maxStates.
std::optional<TeachingMove> findTeachingMove(const Level& level, const Board& board,
                                             std::span<const TileFlags> flagsById, std::size_t maxStates);

// The first level, in pack order, whose board holds a booster other than a start cap, read from
// the assets of this run; nothing when no pack has one (or the managers are missing).
std::optional<std::pair<std::string, int>> firstBoosterLevel();

// Writes the tutorial's key frames from the board that was just loaded, in world positions, so
// it points at the right cells whatever the board size. Runs after the board controller's start.
class TutorialScript : public eng::Cloneable<TutorialScript> {
 public:
  bool showBooster = false;           // first glide up along the board's booster, the way the ball leaves it
  float holdSeconds = 0.35f;          // the pause on the tile and on the cell it goes to
  float glideSeconds = 0.9f;          // the glide between them
  std::size_t searchStates = 200000;  // largest search for the slide to show

 protected:
  void start() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  // The hand only starts listening for moves once its first rest is over, and the opening wave
  // is counted in frames while that rest is counted in seconds: on a fast display the player's
  // first slide can come first, and the lesson would then play on over the win screen. The
  // lesson's own script makes no moves, so any move is the player's and ends it.
  void endAtFirstMove();
  void stopListening();
  bool listening_ = false;
};

// Shows a tutorial's hint text exactly while its tutorial plays.
class TutorialHint : public eng::Cloneable<TutorialHint> {
 public:
  eng::GameObject* tutorial = nullptr;
  eng::GameObject* label = nullptr;

 protected:
  void lateUpdate() override;
};
