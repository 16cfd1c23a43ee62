// The solver's entry points around the stepped search (core/solver/SolveSearch.cpp): one search run
// to its end, the check of a level file against it, and the small grid helpers the tools share.
#include "core/solver/Solver.h"

#include <limits>

#include "core/rules/SlideRules.h"

// Cells 3 and 4 holding ids 7 and 2 come out as {3, 7, 4, 2}. Cell numbers index the grid
// unchecked, so the path must lie within the grid passed in.
std::vector<int> solutionPairs(std::span<const int> grid, const TracedPath& path) {
  std::vector<int> pairs;
  pairs.reserve(path.cells.size() * 2);
  for (int cell : path.cells) {
    pairs.push_back(cell);
    pairs.push_back(grid[static_cast<std::size_t>(cell)]);
  }
  return pairs;
}

std::vector<int> applyMoves(std::span<const int> grid, int N, const std::vector<SolveMove>& moves,
                            std::span<const TileFlags> flagsById) {
  std::vector<int> board(grid.begin(), grid.end());
  for (const SolveMove& m : moves) {
    // Legality is judged on the board as the earlier moves left it, so the order of the list
    // matters. One illegal move drops the whole replay, not just the rest of it.
    if (!isLegalSlide(board, N, m.fromX, m.fromY, m.toX, m.toY, flagsById)) return {};
    applySlide(board, N, m.fromX, m.fromY, m.toX, m.toY);
  }
  return board;
}

SolveResult solveLevel(const LevelData& level, std::span<const TileFlags> flagsById, const SolverLimits& limits,
                       const std::vector<int>* wantedSolution) {
  SolveSearch search(level, flagsById, limits, wantedSolution);
  search.advance(std::numeric_limits<std::size_t>::max());
  // result() refers into the local search, so the move takes its vectors out before the search is
  // destroyed.
  return std::move(search.result());
}

LevelCheck checkLevel(const LevelData& level, std::span<const TileFlags> flagsById, const SolverLimits& limits) {
  LevelCheck check;
  // The stored path goes in as the wanted one, so that solutionMatched answers for the file's own
  // Solution.
  check.result = solveLevel(level, flagsById, limits, &level.Solution);
  switch (check.result.status) {
    case SolveStatus::InvalidLevel:
      check.problem = "invalid level: " + check.result.message;
      return check;
    case SolveStatus::LimitExceeded:
      check.problem = check.result.message;
      return check;
    case SolveStatus::Unsolvable:
      check.problem = "unsolvable";
      return check;
    case SolveStatus::Solved:
      break;
  }
  // A stored 7 against an optimum of 5 ends here, whether or not the path matches: only the first
  // mismatch is reported.
  if (check.result.optimum != level.optimumMoves) {
    check.problem = "optimumMoves is " + std::to_string(level.optimumMoves) + " but the optimum is " +
                    std::to_string(check.result.optimum);
    return check;
  }
  if (!check.result.solutionMatched) {
    check.problem = "Solution is not the path of an optimal solved layout";
    return check;
  }
  check.ok = true;
  return check;
}
