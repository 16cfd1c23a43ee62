// Makes one level as background work so no frame waits for the generator: the day's puzzle, the
// levels past a pack's end, and such a level made again after a restart. The owner polls once a
// frame (which, without threads, is when the making takes its share) and takes the level on the
// main thread; a making no longer wanted is stopped with its owner.
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "core/solver/Generator.h"
#include "core/solver/Worker.h"

class LevelMaking {
 public:
  LevelMaking();
  ~LevelMaking();
  // A copy (of a component that carries one) starts idle: a making belongs to one owner.
  LevelMaking(const LevelMaking&);
  LevelMaking& operator=(const LevelMaking&) { return *this; }

  // Starts making a level of the pack by the first of the requests that gives one, unless a
  // making runs already; returns whether it started.
  bool start(const PackSettings& pack, std::vector<LevelRequest> requests, const std::vector<TileFlags>& flagsById);
  bool pending() const { return job_.running(); }
  // Once a frame: once the making has ended, its level (nothing when no request gave one). Nothing
  // while it runs or when no making was started.
  std::optional<std::optional<GeneratedLevel>> take();
  // The request (index into those given to start) that made the level taken last.
  std::size_t madeFrom() const { return madeFrom_; }
  // Whether the running (or last) making goes in slices, and over how many frames so far.
  bool sliced() const { return job_.sliced(); }
  int slices() const { return job_.slices(); }

 private:
  struct Run;
  std::unique_ptr<Run> run_;
  std::size_t madeFrom_ = 0;
  // After the run, so it is stopped before the run it steps goes.
  solver::SteppedJob job_;
};
