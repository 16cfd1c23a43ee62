// Where start-up time goes, step by step, up to the first frame on screen. Off unless asked for
// (--timings); a step marked while off costs one branch, so the marks stay in the release build.
#pragma once
#include <string>
#include <vector>

namespace plat {

class StartupTimings {
 public:
  struct Step {
    std::string name;
    double ms;  // since the process started
  };
  // Turns recording on; the process start is read from the kernel, so the time the loader spent
  // before main() is counted too.
  static void enable();
  static bool enabled();
  // Records that a step ended now. Ignored when off or once the first frame is out.
  static void mark(const char* step);
  // Marks a frame presented. The first frames may still be the bare start-up scene, so the log
  // goes on until finish().
  static void framePresented();
  // Writes every step to stderr, once; the run harness calls it when the first frame of a real
  // screen is out.
  static void finish();
  static std::vector<Step> steps();
};

}  // namespace plat
