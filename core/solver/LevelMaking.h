// Makes one level on a worker thread so no frame waits for the generator: the day's puzzle and the
// levels past a pack's end. The owner polls once a frame and takes the level on the main thread;
// the destructor waits for a making still running (the generator ends within about a second).
#pragma once
#include <atomic>
#include <functional>
#include <optional>
#include <thread>

#include "core/solver/Generator.h"

class LevelMaking {
 public:
  LevelMaking() = default;
  ~LevelMaking() { wait(); }
  // A copy (of a component that carries one) starts idle: a making belongs to one owner.
  LevelMaking(const LevelMaking&) {}
  LevelMaking& operator=(const LevelMaking&) { return *this; }

  // Starts make() on the worker unless a making runs already; returns whether it started.
  bool start(std::function<std::optional<GeneratedLevel>()> make);
  bool pending() const { return worker_.joinable() || ranHere_; }
  // Once the making has ended: its level (nothing when none was made), and the worker is joined.
  // Nothing while it runs or when no making was started.
  std::optional<std::optional<GeneratedLevel>> take();

 private:
  void wait() {
    if (worker_.joinable()) worker_.join();
  }
  std::thread worker_;
  std::atomic<bool> done_{false};
  // Written by the worker before done_ is set.
  std::optional<GeneratedLevel> made_;
  // Made on the caller's thread because no thread could be started; the level waits in made_.
  bool ranHere_ = false;
};
