// One run of the game, stepped from outside: the window loop, the headless stepper and a browser's
// animation-frame callback each call step() once per frame and decide themselves how to wait
// between frames, so step() never blocks.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "app/RunOptions.h"

namespace eng {
class World;
}
namespace plat {
class Backend;
struct BackendConfig;
struct Platform;
}  // namespace plat
class RunReport;
class ScriptPlayer;

class GameSession {
 public:
  // Makes the backend the options ask for, sets the command line's preferences, registers the
  // scenes and loads build index 0. Null when the run cannot start; exitCode then says why
  // (1: no backend, 2: the input script cannot be read or parsed) and stderr has one line.
  // makeWindow, when given, makes the window backend instead of the desktop's (a page's host).
  using WindowMaker = std::function<std::unique_ptr<plat::Backend>(const plat::BackendConfig&)>;
  static std::unique_ptr<GameSession> open(const RunOptions& options, int& exitCode,
                                           const WindowMaker& makeWindow = {});
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // One frame: the script's input for it, the world's frame, the screenshots due after it.
  // False once the run is over (quit, frame limit, script done); then call finish().
  bool step();
  // Real seconds the caller may wait for input before the next step: 0 for at once, the world's
  // answer otherwise (World::kNoFrameDue: until input comes). A script, a frame limit or a
  // screenshot still to take keeps the frames coming, as they count frames.
  double secondsUntilNextStep() const;
  // Flushes the preferences and writes the report. The run's exit code (0, 1 or 2, see GameApp.h).
  int finish();

  plat::Platform& platform();
  eng::World& world() { return *world_; }

 private:
  GameSession() = default;
  const std::string* screenshotAfter(long long frame) const;

  RunOptions options_;
  std::unique_ptr<plat::Backend> backend_;
  std::unique_ptr<eng::World> world_;
  std::unique_ptr<RunReport> report_;
  std::unique_ptr<ScriptPlayer> player_;
  long long frameLimit_ = -1;
  bool over_ = false;
  bool finished_ = false;
  // A --screenshot-at picture that could not be written: the run then ends with status 2, as a
  // failed screenshot command of an input script does.
  bool screenshotFailed_ = false;
};
