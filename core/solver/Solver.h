// Optimal solver for a level: the fewest slides (a movable tile one cell into an empty orthogonal
// neighbour) that make the gravity walk from the start reach the finish. Used by the level tools,
// the level checks in the tests and, through move lists, the scripted replays.
#pragma once
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/rules/LevelData.h"
#include "core/rules/PathRules.h"

// Bounds of one search; the search stops with LimitExceeded rather than run past them.
struct SolverLimits {
  std::size_t maxStates = 20'000'000;
  // Bytes of the state store and its hash table together.
  std::size_t maxMemoryBytes = std::size_t{1} << 30;
  // Seconds of the search's own work (a search spread over frames does not count the gaps).
  double maxSeconds = 60.0;
  // Slides: a layout with no solution within this many ends the search as over its bound (the
  // level maker, which wants none past its band, gives up there instead of searching deeper).
  int maxDepth = 1'000'000;
  // Store only layouts that a bound on the slides still needed (core/solver/SlidesBound.h) keeps
  // within the slides being tried, trying one more each time none is solved. The optimum is the
  // same, often found with a small share of the states, but the state count differs and so may
  // which of several optimal answers is reported (and whether a state bound is hit), so what
  // must stay as it was, the level checks and the makings of levels already played, leaves it off.
  bool lowerBound = false;
  // With lowerBound, the search first goes on without the bound up to this many states: a small
  // search is done sooner by plain layers, each state several times cheaper than one the bound
  // judges, and only the larger ones repay the bound's work.
  std::size_t plainStates = 150'000;
};

enum class SolveStatus { Solved, Unsolvable, LimitExceeded, InvalidLevel };

// One slide, in board cells (x from the left, y from the bottom).
struct SolveMove {
  int fromX = 0;
  int fromY = 0;
  int toX = 0;
  int toY = 0;
  bool operator==(const SolveMove&) const = default;
};

struct SolveResult {
  SolveStatus status = SolveStatus::InvalidLevel;
  // Fewest slides; -1 unless Solved.
  int optimum = -1;
  std::vector<SolveMove> moves;
  // Path of the solved layout reached, as (cell number, tile id) pairs, start first.
  std::vector<int> solution;
  // Distinct board states stored by the search.
  std::size_t states = 0;
  std::size_t peakBytes = 0;
  double seconds = 0.0;
  // With a wanted path: whether some optimal solved layout has exactly that path.
  bool solutionMatched = false;
  // Why the level is invalid or which limit was hit.
  std::string message;
};

// Breadth-first search over layouts. When wantedSolution is given, the search finishes the optimal
// layer if needed to find a solved layout whose path equals it, and reports that layout's moves.
// The search goes step by step, a bounded number of expanded states per call, and keeps its place
// in between: where a frame cannot wait for it and no thread can take it, a frame's share at a
// time. Run in many calls or in one, it takes the same steps and gives the same answer.
class SolveSearch {
 public:
  // Copies what it needs (the level, the flags, the wanted path): the caller's may go meanwhile.
  SolveSearch(const LevelData& level, std::span<const TileFlags> flagsById, const SolverLimits& limits = {},
              const std::vector<int>* wantedSolution = nullptr);
  ~SolveSearch();
  SolveSearch(SolveSearch&&) noexcept;
  SolveSearch& operator=(SolveSearch&&) noexcept;

  // Expands up to maxExpansions more states; true once the search has ended (and on every later
  // call), its answer then in result().
  bool advance(std::size_t maxExpansions);
  bool ended() const;
  // Once ended: gives back up to about maxBytes more of the search's memory, true once it holds
  // none (the answer stays). Where a frame's share must stay short, the memory of a large search
  // goes back over several shares rather than in one free. True before the end too (nothing to do).
  bool shed(std::size_t maxBytes);
  // States expanded so far.
  std::size_t expanded() const;
  SolveResult& result();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The search above, run to its end in one call.
SolveResult solveLevel(const LevelData& level, std::span<const TileFlags> flagsById, const SolverLimits& limits = {},
                       const std::vector<int>* wantedSolution = nullptr);

// The (cell number, tile id) pairs of a traced path on a grid.
std::vector<int> solutionPairs(std::span<const int> grid, const TracedPath& path);

// Plays moves on a copy of the grid; empty when a move is not a legal slide.
std::vector<int> applyMoves(std::span<const int> grid, int N, const std::vector<SolveMove>& moves,
                            std::span<const TileFlags> flagsById);

struct LevelCheck {
  bool ok = false;
  std::string problem;
  SolveResult result;
};

// A level passes when it is solvable within the limits, its optimumMoves is the optimum, and its
// Solution is the path of an optimal solved layout.
LevelCheck checkLevel(const LevelData& level, std::span<const TileFlags> flagsById, const SolverLimits& limits = {});
