// The start-up scene's ad timer: starts the ad-mediation SDK, moves on to the first game scene,
// and from the SDK's ready notification on keeps one interstitial loaded by checking now and then.
// One per run, on a surviving object found by its tag.
#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "platform/AdSdk.h"

class AdCacheTimer : public eng::Cloneable<AdCacheTimer> {
 public:
  // Set when the SDK reports that it is ready; the timer runs only then. The SDK may report from
  // its own thread, so this is the one thing it touches: an atomic flag the main thread reads.
  // Shared with the callback handed to the SDK, so a late report after the run has torn the timer
  // down still lands in live memory (spelled startFlag because start() is the engine's call).
  std::shared_ptr<std::atomic<bool>> startFlag = std::make_shared<std::atomic<bool>>(false);
  float timeOutMin = 150.0f;  // game seconds: wait while counter is still below 1 after a check
  float timeOutMax = 150.0f;  // game seconds: wait otherwise
  float adTimeOut = 2.0f;     // game seconds left until the next check
  int counter = 0;

  // Scene data: the SDK (null in builds without ads: the timer then only moves on), its app key,
  // and the scene to open instead of build index 1 (empty: build index 1).
  plat::AdSdk* sdk = nullptr;
  std::string appKey;
  std::string sceneToLoad;

  AdCacheTimer() = default;
  // A copy gets a flag of its own: sharing it would let one SDK wake two timers.
  AdCacheTimer(const AdCacheTimer& o);
  AdCacheTimer& operator=(const AdCacheTimer&) = delete;

  // The ready callback: sets the flag and nothing else.
  void loadL();

 protected:
  void start() override;
  void update() override;
};
