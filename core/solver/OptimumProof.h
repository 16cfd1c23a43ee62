// Proves the fewest slides from a layout to a solved one with the solver, on a worker thread so no
// frame waits for it: the editor's proof of a scrambled layout and the puzzle's next-slide hint.
// The owner polls once a frame and applies the result on the main thread; a proof that is no
// longer wanted is cancelled and joined, never left running behind a destroyed scene.
#pragma once
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "core/rules/LevelData.h"
#include "core/rules/PathRules.h"
#include "core/solver/Solver.h"

class OptimumProof {
 public:
  OptimumProof() = default;
  ~OptimumProof();
  // A copy (of a component that carries one) starts idle: a search belongs to one owner.
  OptimumProof(const OptimumProof&) {}
  OptimumProof& operator=(const OptimumProof&) { return *this; }

  // Starts proving level (its GridPos the layout, its Solution the designer's path, which the search
  // prefers among optimal solved layouts). A proof still running is cancelled first.
  void start(LevelData level, std::vector<TileFlags> flagsById, SolverLimits limits);
  // Stops a running proof and waits for its thread; its result is dropped.
  void cancel();
  // A proof was started and its result has not been taken yet.
  bool pending() const { return worker_.joinable() || ranHere_; }
  // The result once the search has ended (then the thread is joined); nothing while it runs.
  std::optional<SolveResult> take();

 private:
  std::thread worker_;
  std::atomic<bool> cancel_{false};
  std::atomic<bool> done_{false};
  // Written by the worker before done_ is set, read by the main thread after it sees done_.
  SolveResult result_;
  // Proved on the caller's thread because no thread could be started; the result waits in result_.
  bool ranHere_ = false;
};
