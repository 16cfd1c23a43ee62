// Start-up and the periodic check of the interstitial kept in the SDK.
#include "ads/AdCacheTimer.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

// The new flag starts at the source's current value, so a copy of a timer that is already running
// counts down at once, from the same remaining adTimeOut.
AdCacheTimer::AdCacheTimer(const AdCacheTimer& o)
    : eng::Cloneable<AdCacheTimer>(o),
      startFlag(std::make_shared<std::atomic<bool>>(o.startFlag->load())),
      timeOutMin(o.timeOutMin),
      timeOutMax(o.timeOutMax),
      adTimeOut(o.adTimeOut),
      counter(o.counter),
      sdk(o.sdk),
      appKey(o.appKey),
      sceneToLoad(o.sceneToLoad) {}

void AdCacheTimer::loadL() { startFlag->store(true); }

void AdCacheTimer::start() {
  const bool duplicate = eng::findObjectsWithTag(gameObject().tag()).size() > 1;
  if (duplicate) {
    eng::destroy(&gameObject());
  } else {
    gameObject().dontDestroyOnLoad();
  }
  if (sdk) {
    if (duplicate) {
      sdk->initialize(appKey, nullptr);
    } else {
      sdk->initialize(appKey, [flag = startFlag] { flag->store(true); });
    }
  }
  if (sceneToLoad.empty())
    eng::SceneManager::loadScene(1);
  else
    eng::SceneManager::loadScene(sceneToLoad);
}

void AdCacheTimer::update() {
  if (!startFlag->load()) return;
  // The countdown begins at the ready notification, so with the default adTimeOut of 2 the first
  // check comes about two game seconds after it.
  adTimeOut -= eng::Time::deltaTime();
  if (adTimeOut > 0) return;
  if (sdk && !sdk->isInterstitialLoaded()) {
    DDebug::Log("AdCacheTimer: the wait is over and no interstitial is loaded; asking for one");
    sdk->loadInterstitial();
  } else {
    DDebug::Log("AdCacheTimer: an interstitial is loaded and ready to show");
  }
  // A counter of 0 becomes 1 here, so the next wait is timeOutMax and the counter returns to 0;
  // timeOutMin is chosen when the counter was negative before the check.
  ++counter;
  if (counter < 1) {
    adTimeOut = timeOutMin;
  } else {
    adTimeOut = timeOutMax;
    counter = 0;
  }
}
