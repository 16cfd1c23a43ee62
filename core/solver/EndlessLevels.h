// Levels past a pack's last one, made on the device in the pack's band on its largest board and
// proved by the solver. The n-th level of a pack's run comes from its own seed, so the run never
// repeats itself as long as the count of levels made is kept (the preferences keep it).
#pragma once
#include <optional>
#include <span>
#include <string>

#include "core/rules/PathRules.h"
#include "core/solver/Generator.h"

// The request for the index-th (from 0) generated level of the pack.
LevelRequest endlessRequest(const PackSettings& pack, int index);
std::optional<GeneratedLevel> generateEndless(const PackSettings& pack, int index,
                                              std::span<const TileFlags> flagsById);
