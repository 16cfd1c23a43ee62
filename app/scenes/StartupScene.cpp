// Build index 0: makes the run-long managers once, starts the ad SDK and moves on to the start
// screen (or to the scene the run harness asked for) through the ad timer. The move waits for the
// next frame so the managers have started, and the one-time fade is listening, when the next
// scene loads. The SDK answers later, maybe from its own thread; nothing here waits for it.
#include "ads/AdCacheTimer.h"
#include "app/scenes/FriendLevels.h"
#include "app/scenes/MenuKit.h"
#include "app/scenes/Scenes.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "platform/Platform.h"
#include "platform/Renderer.h"

namespace {
// The tag the timer counts to find out whether an earlier start-up already left one running.
constexpr const char* kTimerTag = "AdTimer";
// Our key for the SDK; the local stand-in accepts any.
constexpr const char* kAdAppKey = "pellway-tubes";
}  // namespace

void buildStartupScene() {
  // Each group skips the managers that already exist, so a second start-up duplicates nothing.
  createRunManagers();
  eng::GameObject* timer = eng::createObject("AdCacheTimer");
  timer->setTag(kTimerTag);
  bool toStartScreen = false;
  timer->addComponentConfigured<AdCacheTimer>([&](AdCacheTimer& t) {
#ifdef PELLWAY_HOUSE_ADS
    t.sdk = eng::World::current().platform().ads;
#endif
    t.appKey = kAdAppKey;
    t.sceneToLoad = startSceneOverride();
    if (openPendingLevelCode()) t.sceneToLoad = "main";
    toStartScreen = t.sceneToLoad.empty();
  });
  // The start screen's logo is its largest image by far: it is decoded on a worker from now on,
  // while this frame is drawn and shown, rather than in the start screen's own first frame.
  if (plat::Renderer* renderer = eng::World::current().platform().renderer; renderer && toStartScreen)
    renderer->decodeSoon(menu::sprite(menu::rightToLeft() ? "logo_rtl" : "logo").texture);
}
