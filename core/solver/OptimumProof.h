// Proves the fewest slides from a layout to a solved one with the solver, as background work so no
// frame waits for it: the editor's proof of a scrambled layout and the puzzle's next-slide hint.
// The owner polls once a frame (which, without threads, is when the search takes its share) and
// applies the result on the main thread; a proof that is no longer wanted is stopped, never left
// running behind a destroyed scene.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "core/rules/LevelData.h"
#include "core/rules/PathRules.h"
#include "core/solver/Solver.h"
#include "core/solver/Worker.h"

class OptimumProof {
 public:
  OptimumProof() = default;
  ~OptimumProof() { cancel(); }
  // A copy (of a component that carries one) starts idle: a search belongs to one owner.
  OptimumProof(const OptimumProof&) {}
  OptimumProof& operator=(const OptimumProof&) { return *this; }

  // Starts proving level (its GridPos the layout, its Solution the designer's path, which the search
  // prefers among optimal solved layouts). A proof still running is cancelled first.
  void start(const LevelData& level, const std::vector<TileFlags>& flagsById, const SolverLimits& limits);
  // Stops a running proof; its result is dropped.
  void cancel();
  // A proof was started and its result has not been taken yet.
  bool pending() const { return job_.running(); }
  // Once a frame: the result once the search has ended; nothing while it runs.
  std::optional<SolveResult> take();
  // Whether the running (or last) proof goes in slices, and over how many frames so far.
  bool sliced() const { return job_.sliced(); }
  int slices() const { return job_.slices(); }

 private:
  std::unique_ptr<SolveSearch> search_;
  // After the search, so it is stopped before the search it steps goes.
  solver::SteppedJob job_;
};
