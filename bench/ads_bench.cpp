// What the ad layer costs a player: whole frames of the puzzle scene with and without the house
// card over it, and the start-up to the first drawn frame with and without the ad SDK (whose
// thread must not hold that frame back). The real scenes and assets on the headless backend, drawn
// through the in-memory renderer, so the game's and the engine's own cost is measured.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/model/LevelChoice.h"
#include "ads/house/HouseAdPresenter.h"
#include "ads/house/HouseAdService.h"
#include "ads/AdsManager.h"
#include "app/scenes/Scenes.h"
#include "core/GameManager.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "platform/LocalAdSdk.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/engine_fakes.h"
#include "engine/transitions/SlideMaster.h"

namespace {

// The headless backend with its renderer and fonts swapped for in-memory ones.
struct Device {
  fake::Renderer renderer;
  fake::Fonts fonts{renderer};
  std::unique_ptr<plat::HeadlessBackend> backend;
  plat::Platform platform;

  Device() {
    plat::EngineLog::setEcho(false);
    plat::BackendConfig config;
    config.width = renderer.w = 1080;
    config.height = renderer.h = 1920;
    config.language = "English";
    backend = plat::makeHeadlessBackend(config);
    platform = backend->platform();
    platform.renderer = &renderer;
    platform.fonts = &fonts;
  }
};

// The puzzle's first level, reached the way the game starts, with the privacy question answered.
struct Game {
  Device device;
  std::unique_ptr<eng::World> world;

  Game() {
    world = std::make_unique<eng::World>(device.platform);
    registerAllScenes(*world);
    eng::Prefs::setInt("gdprfirst", 0);
    eng::Prefs::setInt("OldPlayer", 1);
    LevelChoice::selectPack("easy");
    LevelChoice::selectNumber(1);
    setStartSceneOverride("main");
    world->loadSceneNow(world->sceneNameOf(0));
    for (int i = 0; i < 600; ++i) {
      world->runFrame();
      const GameManager* gm = GameManager::instance;
      if (world->activeSceneName() == "main" && !SlideMaster::slideInProgress && gm && !gm->levelBeginAnim && i > 120)
        break;
    }
  }
  ~Game() {
    world.reset();
    setStartSceneOverride("");
  }
};

void BM_PuzzleFrame(benchmark::State& state) {
  const bool withCard = state.range(0) != 0;
  Game game;
  if (!GameManager::instance || GameManager::instance->levelBeginAnim) {
    state.SkipWithError("the puzzle scene did not come up");
    return;
  }
  if (withCard) {
    HouseAdPresenter* presenter = HouseAdPresenter::Instance;
    HouseAdService* service = nullptr;
    if (AdsManager::Instance && !AdsManager::Instance->services.empty())
      service = dynamic_cast<HouseAdService*>(AdsManager::Instance->services.front().get());
    if (!presenter || !service) {
      state.SkipWithError("no house network");
      return;
    }
    // Held open for the whole run: the close countdown never ends.
    presenter->closeDelaySeconds = 1e9f;
    service->Cache();
    for (int i = 0; i < 200 && !service->slot().ready(); ++i) game.world->runFrame();
    if (!service->ShowAds()) {
      state.SkipWithError("the card did not come up");
      return;
    }
  }
  for (auto _ : state) game.world->runFrame();
  if (withCard && !HouseAdPresenter::Instance->Showing()) state.SkipWithError("the card went away");
}
BENCHMARK(BM_PuzzleFrame)->ArgName("card")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// From an empty world to the first drawn frame: the start-up scene makes every run-long manager,
// the ad timer starts the SDK (the window's stand-in: it answers after 1.5 s on its own thread) or
// has none, and the frame runs.
void BM_StartupToFirstFrame(benchmark::State& state) {
  const bool withSdk = state.range(0) != 0;
  Device device;
  for (auto _ : state) {
    auto sdk = std::make_unique<plat::LocalAdSdk>(1500);
    device.platform.ads = withSdk ? sdk.get() : nullptr;
    {
      eng::World world(device.platform);
      registerAllScenes(world);
      world.loadSceneNow(world.sceneNameOf(0));
      world.runFrame();
      benchmark::DoNotOptimize(world.frameCount());
      state.PauseTiming();
    }
    // Tearing the world and the SDK down is not start-up.
    sdk.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartupToFirstFrame)->ArgName("sdk")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
