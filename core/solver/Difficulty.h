// How hard a level feels, beyond its move count: how many ways in there are (first slides that
// begin some shortest answer), how often the board offers a slide that brings it no nearer (along
// one shortest answer, the share of legal slides that do not lower the distance to a solution),
// and how large the search that proves the optimum is. The score folds them into one number that
// orders levels the way a player meets them.
#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "core/rules/LevelData.h"
#include "core/rules/PathRules.h"
#include "core/solver/Solver.h"

struct LevelDifficulty {
  int optimum = 0;
  int optimalFirstSlides = 0;
  // 0..1: of every legal slide offered along the answer, the share that is no step nearer.
  double trapShare = 0;
  std::size_t statesWithinOptimum = 0;
  // optimum x (1 + trapShare) / sqrt(optimalFirstSlides): many slides, many traps and one narrow
  // way in make a hard level; several equally short ways in make it gentler.
  double score = 0;
};

// Nothing when the level is invalid, unsolvable or a search passes the limits. Each position along
// the answer costs one search per legal slide, so this is for the tools and the generator, not
// for a frame.
std::optional<LevelDifficulty> measureDifficulty(const LevelData& level, std::span<const TileFlags> flagsById,
                                                 const SolverLimits& limits = {});

// Every level's measure, `jobs` levels at a time; an unset level (or one that fails) gives nothing.
// Results come back in the order of `levels`.
std::vector<std::optional<LevelDifficulty>> measureEach(std::span<const std::optional<LevelData>> levels,
                                                        std::span<const TileFlags> flagsById,
                                                        const SolverLimits& limits, int jobs);
