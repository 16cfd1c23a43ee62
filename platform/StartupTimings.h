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
  // Marks a frame presented; oneColour: the whole frame was a single flat colour (the bare start-up
  // scene, or a screen still under an opaque fade), which shows the player nothing yet.
  static void framePresented(bool oneColour = false);
  // Writes every step to stderr, once; the run harness calls it after each frame of a real screen,
  // and the log is written at the first call after a frame that showed more than one colour.
  static void finish();
  static std::vector<Step> steps();
};

}  // namespace plat
