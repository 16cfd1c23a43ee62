// Background work of the solver's callers (the editor's proof, the next-slide search, levels made
// on the device). A job is a series of bounded steps; it runs on a thread of its own where the
// build has threads, else (a page without shared memory, or no thread could start) in slices on the
// owner's thread: each poll, once a frame, does a few milliseconds of it, so no frame waits for the
// whole job. The steps are the same either way, and so is the answer.
#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>

namespace solver {

// A page built without threads has no other road.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

// Jobs started from now on go in slices even where threads exist: the road of a build without
// threads, played on the desktop (a command-line switch, the end-to-end tests, the benchmarks).
// stepsPerSlice above 0 also caps each slice at that many steps, so a test knows how far a job
// gets per frame whatever the machine's speed.
void forceSlices(bool on, int stepsPerSlice = 0);
bool slicesForced();

// Does at most maxExpansions states' worth of work; true once the job has ended.
using JobStep = std::function<bool(std::size_t maxExpansions)>;

class SteppedJob {
 public:
  // Work a sliced job does per poll, and the steps it is cut into to keep to it.
  static constexpr double kSliceSeconds = 0.004;
  static constexpr std::size_t kSliceStep = 256;
  // Steps of a job on its thread, short enough that a stop is seen within a millisecond or so.
  static constexpr std::size_t kThreadStep = 4096;
  // Memory a finished job gives back per step (core/solver/Solver.h, SolveSearch::shed): a slice
  // looks at the clock only between steps, and a step that gave back 8 MiB could take the whole
  // share by itself on a busy machine.
  static constexpr std::size_t kShedBytes = std::size_t{2} << 20;

  SteppedJob() = default;
  ~SteppedJob() { stop(); }
  SteppedJob(const SteppedJob&) = delete;
  SteppedJob& operator=(const SteppedJob&) = delete;

  // Starts step (after stopping a job still running). What step works on must outlive the job or
  // a stop().
  void start(JobStep step);
  // Once a frame, on the owner's thread: a sliced job does this frame's share. True once the job
  // has ended (a thread is joined by then, so what it wrote may be read); after that, false until
  // the next start.
  bool poll();
  // Ends a job still running: its thread is told at its next step and joined.
  void stop();
  bool running() const { return running_; }
  bool sliced() const { return sliced_; }
  // Polls in which a sliced job worked: the frames it was spread over.
  int slices() const { return slices_; }

 private:
  JobStep step_;
  std::thread worker_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
  bool running_ = false;
  bool sliced_ = false;
  int slices_ = 0;
  int maxSteps_ = 0;
};

}  // namespace solver
