/*
 * Sets a run up from its options, advances it frame by frame and settles its exit status. open()
 * works in a fixed order: script, backend, stored results and preferences, world, first scene,
 * script player; each stage uses what the earlier ones made. step() then feeds the script's input
 * to the world, runs one frame and records audio and screenshots, keeping the end of the run in
 * over_. finish() combines script, screenshot and report failures into one status, so it belongs
 * after the last step() and before the session is destroyed.
 */
#include "app/GameSession.h"

#include <cstdio>

#include "app/GameApp.h"
#include "app/RunReport.h"
#include "app/ScriptPlayer.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/StartupReadAhead.h"
#include "core/model/LevelChoice.h"
#include "core/model/ResultsMove.h"
#include "core/solver/Worker.h"
#include "engine/World.h"
#include "platform/Device.h"
#include "platform/FileResources.h"
#include "platform/Log.h"
#include "platform/StartupTimings.h"
#include "platform/TextFile.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlBackend.h"

namespace {

// The value's text decides the stored type: "42" is set as an int, "4.5" or an empty value as a
// string.
void applyPrefs(plat::Preferences& prefs, const RunOptions& options) {
  for (const auto& [key, value] : options.prefs) {
    int n = 0;
    if (prefValueIsInteger(value, n))
      prefs.setInt(key, n);
    else
      prefs.setString(key, value);
  }
}

}  // namespace

std::unique_ptr<GameSession> GameSession::open(const RunOptions& options, int& exitCode,
                                               const WindowMaker& makeWindow) {
  exitCode = 0;
  if (options.timings) plat::StartupTimings::enable();
  solver::forceSlices(options.solverSlices);
  // The script is read and parsed before any backend exists, so a bad one ends the run with status
  // 2 without a window having opened.
  std::optional<std::vector<ScriptCommand>> script;
  if (!options.inputFile.empty()) {
    std::string why;
    auto text = plat::readTextFile(options.inputFile, plat::kScriptFileCap, &why);
    if (!text) {
      std::fprintf(stderr, "pellway-tubes: cannot read input script %s (%s)\n", options.inputFile.c_str(), why.c_str());
      exitCode = 2;
      return nullptr;
    }
    std::string error;
    script = parseInputScript(*text, error);
    if (!script) {
      std::fprintf(stderr, "pellway-tubes: %s: %s\n", options.inputFile.c_str(), error.c_str());
      exitCode = 2;
      return nullptr;
    }
  }

  plat::BackendConfig config;
  config.dpi = options.dpi;
  config.dataDir = options.dataDir;
  config.userDir = options.userDir;
  config.language = options.language;
  config.adDelayMs = options.adDelayMs;
  config.safeInsets = {options.safeLeft, options.safeTop, options.safeRight, options.safeBottom};
  // Headless, each side falls back on its own: a width of 500 with no height gives 500 by 1920.
  if (options.headless) {
    config.width = options.width > 0 ? options.width : 1080;
    config.height = options.height > 0 ? options.height : 1920;
  } else if (options.width > 0) {
    config.width = options.width;
    config.height = options.height;
  } else {
    config.rememberWindow = true;
  }

  // The same searches the backend makes, so what is read ahead is what its resources and device
  // hold (a language named on the command line is left to the backend, which reports a bad name).
  const std::string culture =
      options.language.empty() ? plat::cultureFromLocale(plat::localeFromEnvironment()) : std::string();
  readStartupAhead(plat::findAssetsFolder(options.dataDir, /*quiet=*/true), culture);
  // The constructor is private, which std::make_unique cannot reach, hence the plain new.
  std::unique_ptr<GameSession> s(new GameSession());
  s->options_ = options;
  if (options.headless)
    s->backend_ = plat::makeHeadlessBackend(config);
  else if (makeWindow)
    s->backend_ = makeWindow(config);
  else
    s->backend_ = plat::makeSdlBackend(config);
  if (!s->backend_) {
    std::fprintf(stderr, "pellway-tubes: could not open the game window (see the log above)\n");
    exitCode = 1;
    return nullptr;
  }
  plat::Platform& platform = s->backend_->platform();
  // The stored results follow the shipped pack order before anything reads them; the command
  // line's own values are of that order already.
  progress::bringResultsToShippedOrder(platform);
  if (platform.prefs) {
    LevelChoice::keepAsThisWindows(*platform.prefs);
    applyPrefs(*platform.prefs, options);
  }
  plat::StartupTimings::mark("backend ready");

  s->world_ = std::make_unique<eng::World>(platform);
  s->report_ = std::make_unique<RunReport>();
  registerAllScenes(*s->world_);
  // Both overrides are set before loadSceneNow below, so they are in place by the time the first
  // scene loads.
  if (!options.startScene.empty()) setStartSceneOverride(options.startScene);
  if (!options.openLevel.empty()) setLevelCodeToOpen(options.openLevel);
  plat::StartupTimings::mark("world made, scenes registered");
  s->world_->loadSceneNow(s->world_->sceneNameOf(0));
  plat::StartupTimings::mark("first scene loaded");

  if (script && platform.scripted)
    s->player_ = std::make_unique<ScriptPlayer>(std::move(*script), *platform.scripted, *s->world_);
  // A limit of 0 is a real limit and ends the run at the first step(); -1 means none. Without a
  // frame count, a headless run with no script player gets one frame, and any other run goes on
  // until something else ends it.
  s->frameLimit_ = options.frames >= 0 ? options.frames : (options.headless && !s->player_) ? 1 : -1;
  return s;
}

// The player was given references to the world and the scripted input, so it is released first,
// while both still exist. After a failed open() these pointers are null and the resets do nothing.
GameSession::~GameSession() {
  // The world goes before the backend whose facilities it holds.
  player_.reset();
  report_.reset();
  world_.reset();
}

plat::Platform& GameSession::platform() { return backend_->platform(); }

// Takes frame numbers counted from 1. The pointer leads into options_, so it stays good as long as
// the session does; null means no picture is due.
const std::string* GameSession::screenshotAfter(long long frame) const {
  for (const auto& [at, file] : options_.screenshotsAt)
    if (at == frame) return &file;
  return nullptr;
}

bool GameSession::step() {
  if (over_) return false;
  // Frames finished so far. With a limit of 1 the first call sees 0 and runs, the second sees 1
  // and ends the run; the negated assignment sets over_ and returns false at once.
  const auto frame = static_cast<long long>(world_->frameCount());
  if (frameLimit_ >= 0 && frame >= frameLimit_) return !(over_ = true);
  if (player_) {
    if (!player_->beforeFrame()) return !(over_ = true);
    // Without a frame limit the run is over once the script has nothing left to hand a frame.
    if (player_->finished() && options_.frames < 0) return !(over_ = true);
  }
  // The start-up scene only makes managers and hands over: its frame is bare, and the next scene is
  // built at the end of it, so the first real picture is the frame after.
  const bool realScreen = world_->activeSceneIndex() != 0;
  // This call can change the active scene, so the index is read before it. From here on frame + 1
  // is the number of the frame just run.
  const bool goOn = world_->runFrame();
  if (const auto* calls = backend_->audioRecord()) report_->noteAudio(frame + 1, *calls);
  if (realScreen) plat::StartupTimings::finish();
  if (const std::string* file = screenshotAfter(frame + 1)) {
    // A picture that fails does not stop the run; the flag makes finish() answer 2.
    if (!platform().renderer || !platform().renderer->saveScreenshot(*file)) {
      plat::EngineLog::write("Screenshot: could not write " + *file + " after frame " + std::to_string(frame + 1));
      screenshotFailed_ = true;
    }
  }
  if (!goOn) over_ = true;
  return goOn;
}

double GameSession::secondsUntilNextStep() const {
  if (over_) return 0;
  if (player_ || frameLimit_ >= 0) return 0;
  // For a picture due after frame 10, the loop is kept going while the count is 9 or less; at 10
  // it has been dealt with and waiting is allowed again.
  for (const auto& [at, file] : options_.screenshotsAt)
    if (at > static_cast<long long>(world_->frameCount())) return 0;
  return world_->secondsUntilNextFrame();
}

// The work is done once: a repeated call returns 0 without flushing or writing again.
int GameSession::finish() {
  if (finished_) return 0;
  finished_ = true;
  int exitCode = 0;
  if (player_ && player_->commandsLeft() > 0)
    plat::EngineLog::write("Input script: the run ended with " + std::to_string(player_->commandsLeft()) +
                           " command(s) not played");
  // Commands left unplayed are only logged above; a failed command or picture is what changes the
  // status.
  if ((player_ && player_->failed()) || screenshotFailed_) exitCode = 2;
  plat::Platform& p = platform();
  if (p.prefs) {
    // The caller may exit the process right after finish(), so saves still under way are waited
    // for here.
    p.prefs->flush();
    p.prefs->waitForSaves();
  }
  // The report reads the world, so it is written while the session still holds it. A failed write
  // gives 1 only if the status was 0; an earlier 2 stands.
  if (!options_.reportFile.empty() && !report_->write(options_.reportFile, *world_)) {
    std::fprintf(stderr, "pellway-tubes: cannot write report %s\n", options_.reportFile.c_str());
    exitCode = exitCode ? exitCode : 1;
  }
  return exitCode;
}
