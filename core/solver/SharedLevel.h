// A level that came in as a code from someone else: read whole by the codec, then proved here on
// this device before it is played, since a code's optimum (which the stars are measured against)
// is only what the sender's game claimed.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/rules/LevelCode.h"
#include "core/solver/Solver.h"

struct SharedLevelOpen {
  std::optional<LevelData> level;
  // Empty exactly when level is set.
  std::string problem;
  LevelCodeFault fault = LevelCodeFault::None;
  int letter = 0;  // as LevelCodeRead::letter
  // The code's optimum or path was not the proved one; the level carries the proved ones instead.
  bool reproved = false;
};

// Bounds that finish every shipped board in well under a second; a code past them is refused
// rather than left to search for minutes.
SolverLimits sharedLevelLimits();

// What a proof of a decoded level makes of it (solveLevel with the level's own path preferred, run
// by the caller, in the background where a frame must not wait): refused when it found no solution
// within its limits; otherwise the level, with the proved optimum and path when the code's were not.
SharedLevelOpen sharedLevelProved(LevelData decoded, const SolveResult& proof);

// Decodes the code in text and proves its level: refused when the codec refuses it or the level
// has no solution within the limits; otherwise the level with the proved optimum and path.
SharedLevelOpen openSharedLevel(std::string_view text, std::span<const TileFlags> flagsById,
                                const SolverLimits& limits = sharedLevelLimits());
