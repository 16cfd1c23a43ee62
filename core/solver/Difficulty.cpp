/*
 * Measures a level by solving it, then replaying that answer and solving the board after each
 * legal slide at every position along it. The counts of slides that do and do not shorten the way
 * feed the score. The batch form runs the same measure on several threads.
 */
#include "core/solver/Difficulty.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "core/rules/SlideRules.h"

std::optional<LevelDifficulty> measureDifficulty(const LevelData& level, std::span<const TileFlags> flagsById,
                                                 const SolverLimits& limits) {
  const SolveResult answer = solveLevel(level, flagsById, limits);
  if (answer.status != SolveStatus::Solved) return std::nullopt;
  LevelDifficulty d;
  d.optimum = answer.optimum;
  d.statesWithinOptimum = answer.states;
  const int n = level.LevelGrid;
  LevelData board = level;
  std::size_t offered = 0;
  std::size_t traps = 0;
  for (int step = 0; step < answer.optimum; ++step) {
    const int distance = answer.optimum - step;
    std::vector<std::pair<int, int>> slides;
    forEachSlide(board.GridPos, n, flagsById, [&](int from, int to) { slides.emplace_back(from, to); });
    int nearer = 0;
    for (const auto& [from, to] : slides) {
      LevelData child = board;
      applySlide(child.GridPos, n, from / n, from % n, to / n, to % n);
      const SolveResult r = solveLevel(child, flagsById, limits);
      // A search cut short could hide either kind of slide, so the whole measure is dropped. An
      // unsolvable child passes on and counts as a trap.
      if (r.status == SolveStatus::LimitExceeded || r.status == SolveStatus::InvalidLevel) return std::nullopt;
      if (r.status == SolveStatus::Solved && r.optimum == distance - 1) ++nearer;
    }
    if (step == 0) d.optimalFirstSlides = nearer;
    offered += slides.size();
    traps += slides.size() - static_cast<std::size_t>(nearer);
    const SolveMove& m = answer.moves[static_cast<std::size_t>(step)];
    applySlide(board.GridPos, n, m.fromX, m.fromY, m.toX, m.toY);
  }
  d.trapShare = offered > 0 ? static_cast<double>(traps) / static_cast<double>(offered) : 0.0;
  // An optimum of 8 with trap share 0.5 and 4 good first slides scores 8 * 1.5 / 2 = 6. The floor
  // of 1 avoids dividing by zero when the optimum is 0 and the loop never ran.
  d.score = d.optimum * (1.0 + d.trapShare) / std::sqrt(static_cast<double>(std::max(1, d.optimalFirstSlides)));
  return d;
}

std::vector<std::optional<LevelDifficulty>> measureEach(std::span<const std::optional<LevelData>> levels,
                                                        std::span<const TileFlags> flagsById,
                                                        const SolverLimits& limits, int jobs) {
  std::vector<std::optional<LevelDifficulty>> out(levels.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // The atomic counter gives each index to one thread, so slots of `out` need no lock.
    for (std::size_t i = next++; i < levels.size(); i = next++)
      if (levels[i]) out[i] = measureDifficulty(*levels[i], flagsById, limits);
  };
  std::vector<std::thread> pool;
  // Counts from 1 because the calling thread works too.
  for (int t = 1; t < std::min<int>(jobs, static_cast<int>(levels.size())); ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  return out;
}
