// Frame loop for both ends. The window loop sleeps in the input device when nothing moves, so an
// idle game costs almost nothing; the headless loop runs as fast as it can, one stepped frame at a time.
#include "app/GameApp.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <memory>

#include "app/InputScript.h"
#include "app/RunReport.h"
#include "app/ScriptPlayer.h"
#include "app/scenes/Scenes.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/StartupTimings.h"
#include "platform/TextFile.h"

namespace {

// Longest idle sleep of the window loop; delayed calls and timers are checked at least this often.
constexpr int kIdleWaitMs = 100;

void applyPrefs(plat::Preferences& prefs, const RunOptions& options) {
  for (const auto& [key, value] : options.prefs) {
    int n = 0;
    if (prefValueIsInteger(value, n)) prefs.setInt(key, n);
    else prefs.setString(key, value);
  }
}

}  // namespace

bool prefValueIsInteger(const std::string& value, int& out) {
  long long n = 0;
  const char* end = value.data() + value.size();
  auto [p, ec] = std::from_chars(value.data(), end, n);
  if (ec != std::errc() || p != end || value.empty() || n < INT_MIN || n > INT_MAX) return false;
  out = static_cast<int>(n);
  return true;
}

int runGame(const RunOptions& options) {
  if (options.timings) plat::StartupTimings::enable();
  std::optional<std::vector<ScriptCommand>> script;
  if (!options.inputFile.empty()) {
    auto text = plat::readTextFile(options.inputFile);
    if (!text) {
      std::fprintf(stderr, "pellway-tubes: cannot read input script %s\n", options.inputFile.c_str());
      return 2;
    }
    std::string error;
    script = parseInputScript(*text, error);
    if (!script) {
      std::fprintf(stderr, "pellway-tubes: %s: %s\n", options.inputFile.c_str(), error.c_str());
      return 2;
    }
  }

  plat::BackendConfig config;
  config.dpi = options.dpi;
  config.dataDir = options.dataDir;
  config.userDir = options.userDir;
  config.language = options.language;
  config.adDelayMs = options.adDelayMs;
  if (options.headless) {
    config.width = options.width > 0 ? options.width : 1080;
    config.height = options.height > 0 ? options.height : 1920;
  } else if (options.width > 0) {
    config.width = options.width;
    config.height = options.height;
  }

  std::unique_ptr<plat::Backend> backend;
  plat::HeadlessBackend* headless = nullptr;
  if (options.headless) {
    auto h = plat::makeHeadlessBackend(config);
    headless = h.get();
    backend = std::move(h);
  } else {
    backend = plat::makeSdlBackend(config);
  }
  if (!backend) {
    std::fprintf(stderr, "pellway-tubes: could not open the game window (see the log above)\n");
    return 1;
  }
  plat::Platform& platform = backend->platform();
  if (platform.prefs) applyPrefs(*platform.prefs, options);
  plat::StartupTimings::mark("backend ready");

  int exitCode = 0;
  {
    eng::World world(platform);
    RunReport report;
    registerAllScenes(world);
    if (!options.startScene.empty()) setStartSceneOverride(options.startScene);
    plat::StartupTimings::mark("world made, scenes registered");
    world.loadSceneNow(world.sceneNameOf(0));
    plat::StartupTimings::mark("first scene loaded");

    std::unique_ptr<ScriptPlayer> player;
    if (script) player = std::make_unique<ScriptPlayer>(std::move(*script), *headless, world);
    const long long frameLimit = options.frames >= 0 ? options.frames
                                 : (options.headless && !player) ? 1
                                                                 : -1;
    auto screenshotFor = [&](long long frame) -> const std::string* {
      for (const auto& [at, file] : options.screenshotsAt)
        if (at == frame) return &file;
      return nullptr;
    };

    for (;;) {
      const auto frame = static_cast<long long>(world.frameCount());
      if (frameLimit >= 0 && frame >= frameLimit) break;
      if (player) {
        if (!player->beforeFrame()) break;
        // Without a frame limit the run is over once the script has nothing left to hand a frame.
        if (player->finished() && options.frames < 0) break;
      }
      // The window's back buffer can only be read before it is presented, so the request goes in
      // before the frame is drawn; the headless surface keeps the frame, so it is read after.
      if (!options.headless)
        if (const std::string* file = screenshotFor(frame + 1)) platform.renderer->saveScreenshot(*file);
      // The start-up scene only makes managers and hands over: its frame is bare, and the next
      // scene is built at the end of it, so the first real picture is the frame after.
      const bool realScreen = world.activeSceneIndex() != 0;
      const bool goOn = world.runFrame();
      if (realScreen) plat::StartupTimings::finish();
      if (options.headless)
        if (const std::string* file = screenshotFor(frame + 1)) platform.renderer->saveScreenshot(*file);
      if (!goOn) break;
      if (!options.headless && !world.wantsContinuousFrames() && platform.input)
        platform.input->waitForEvents(kIdleWaitMs);
    }
    if (player && player->commandsLeft() > 0)
      plat::EngineLog::write("Input script: the run ended with " + std::to_string(player->commandsLeft()) +
                             " command(s) not played");
    if (player && player->failed()) exitCode = 2;
    if (platform.prefs) platform.prefs->flush();
    if (!options.reportFile.empty() && !report.write(options.reportFile, world)) {
      std::fprintf(stderr, "pellway-tubes: cannot write report %s\n", options.reportFile.c_str());
      exitCode = exitCode ? exitCode : 1;
    }
  }
  return exitCode;
}
