/*
 * Keeps one process-wide list of named steps with their times in milliseconds since the process
 * began, and prints it to stderr once. enable() must come first, since it sets the origin the
 * times are measured from; mark() and framePresented() then append, and finish() prints and closes
 * the list once a frame with more than one colour was presented. The functions share one State and
 * hold its mutex while they use it, so steps may come from several threads.
 */
#include "platform/StartupTimings.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>

namespace plat {
namespace {

using Clock = std::chrono::steady_clock;

struct State {
  std::mutex lock;
  bool on = false, done = false, shownContent = false;
  int frames = 0;
  Clock::time_point origin;
  std::vector<StartupTimings::Step> steps;
};

State& state() {
  static State s;
  return s;
}

// Milliseconds the process has already lived: its start in clock ticks after boot (field 22 of
// /proc/self/stat) against the boot clock now. Ticks are coarse (10 ms), so this only places
// the origin; the steps after it are timed with the steady clock.
double aliveMs() {
  std::ifstream f("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // The second field is the program name in brackets and may itself hold blanks or brackets, so
  // counting starts behind the last one; two characters on, the text begins at field 3.
  const auto close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  for (int i = 3; i <= 22 && rest >> field; ++i) {}
  const long hz = sysconf(_SC_CLK_TCK);
  timespec boot{};
  if (field.empty() || hz <= 0 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return 0;
  // With 100 ticks a second, a start of 5000 ticks is 50000 ms; at 50.25 s on the boot clock the
  // process has lived 250 ms.
  const double startMs = std::stod(field) * 1000.0 / static_cast<double>(hz);
  const double nowMs = static_cast<double>(boot.tv_sec) * 1000.0 + static_cast<double>(boot.tv_nsec) / 1e6;
  return nowMs > startMs ? nowMs - startMs : 0;
}

}  // namespace

void StartupTimings::enable() {
  State& s = state();
  std::lock_guard<std::mutex> g(s.lock);
  // A second call must not move the origin under steps already recorded.
  if (s.on) return;
  s.on = true;
  s.origin = Clock::now() - std::chrono::microseconds(static_cast<long long>(aliveMs() * 1000));
  s.steps.push_back({"timing started", std::chrono::duration<double, std::milli>(Clock::now() - s.origin).count()});
}

bool StartupTimings::enabled() {
  State& s = state();
  std::lock_guard<std::mutex> g(s.lock);
  return s.on;
}

void StartupTimings::mark(const char* step) {
  State& s = state();
  std::lock_guard<std::mutex> g(s.lock);
  if (!s.on || s.done) return;
  s.steps.push_back({step, std::chrono::duration<double, std::milli>(Clock::now() - s.origin).count()});
}

void StartupTimings::framePresented(bool oneColour) {
  State& s = state();
  std::lock_guard<std::mutex> g(s.lock);
  if (!s.on || s.done) return;
  if (!oneColour) s.shownContent = true;
  s.steps.push_back({"frame " + std::to_string(++s.frames) + " presented" + (oneColour ? " (one colour)" : ""),
                     std::chrono::duration<double, std::milli>(Clock::now() - s.origin).count()});
}

void StartupTimings::finish() {
  State& s = state();
  std::lock_guard<std::mutex> g(s.lock);
  if (!s.on || s.done || !s.shownContent) return;
  s.done = true;
  // Starting from 0 makes the first difference the whole time before it: steps at 250 and 400 ms
  // print +250.0 and +150.0.
  double before = 0;
  for (const Step& step : s.steps) {
    std::fprintf(stderr, "timings: %8.1f ms  %+7.1f ms  %s\n", step.ms, step.ms - before, step.name.c_str());
    before = step.ms;
  }
}

std::vector<StartupTimings::Step> StartupTimings::steps() {
  State& s = state();
  std::lock_guard<std::mutex> g(s.lock);
  return s.steps;
}

}  // namespace plat
