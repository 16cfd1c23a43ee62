// The ad-mediation SDK as the game sees it. Our desktop build ships a local stand-in; a phone build
// plugs the store's SDK in behind the same interface. The ready notification may come from another
// thread, so it must only set a flag.
#pragma once
#include <functional>
#include <string>

namespace plat {

class AdSdk {
 public:
  virtual ~AdSdk() = default;
  virtual void initialize(const std::string& appKey, std::function<void()> onReady) = 0;
  virtual bool isInterstitialLoaded() const = 0;
  virtual void loadInterstitial() = 0;
  virtual void showInterstitial() = 0;
  virtual bool isRewardedLoaded() const = 0;
  virtual void loadRewarded() = 0;
  // onDone(true) when the player watched to the end.
  virtual void showRewarded(std::function<void(bool)> onDone) = 0;
};

}  // namespace plat
