#include "core/solver/Worker.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace solver {

namespace {
bool forced = false;
int forcedSteps = 0;
}  // namespace

void forceSlices(bool on, int stepsPerSlice) {
  forced = on;
  forcedSteps = on ? stepsPerSlice : 0;
}
bool slicesForced() { return forced; }

void SteppedJob::start(JobStep step) {
  stop();
  step_ = std::move(step);
  stop_.store(false);
  done_.store(false);
  running_ = true;
  slices_ = 0;
  sliced_ = !kHasThreads || forced;
  maxSteps_ = forcedSteps;
  if (sliced_) return;
  try {
    worker_ = std::thread([this] {
      while (!stop_.load(std::memory_order_relaxed) && !step_(kThreadStep)) {}
      done_.store(true, std::memory_order_release);
    });
  } catch (const std::system_error&) {
    // No thread could start (a page whose threads are all taken): the job goes in slices instead.
    sliced_ = true;
  }
}

bool SteppedJob::poll() {
  if (!running_) return false;
  if (sliced_) {
    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();
    ++slices_;
    bool ended = false;
    int steps = 0;
    // A step that would not end inside the share is left for the next frame: checking only whether
    // the share is used up let the last step run past it by a whole step's length.
    double longestStep = 0;
    for (auto stepBegan = began;;) {
      ended = step_(kSliceStep);
      ++steps;
      const auto now = Clock::now();
      longestStep = std::max(longestStep, std::chrono::duration<double>(now - stepBegan).count());
      stepBegan = now;
      if (ended || (maxSteps_ > 0 && steps >= maxSteps_)) break;
      if (std::chrono::duration<double>(now - began).count() + longestStep > kSliceSeconds) break;
    }
    if (!ended) return false;
  } else {
    if (!done_.load(std::memory_order_acquire)) return false;
    worker_.join();
  }
  running_ = false;
  step_ = nullptr;
  return true;
}

void SteppedJob::stop() {
  // A thread whose loop has finished is still joinable, and start assigning over it would
  // terminate the program.
  if (worker_.joinable()) {
    stop_.store(true);
    worker_.join();
  }
  running_ = false;
  step_ = nullptr;
}

}  // namespace solver
