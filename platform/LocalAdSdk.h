// The desktop stand-in for the ad-mediation SDK: no network, no pictures. It becomes ready and
// "loads" ads after a short delay on its own thread, as a real SDK would; a show just logs a line.
// With a delay of 0 every step happens at once on the caller's thread (the headless backend's choice,
// so test runs do not depend on thread timing).
#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/AdSdk.h"

namespace plat {

class LocalAdSdk : public AdSdk {
 public:
  explicit LocalAdSdk(int delayMs);
  ~LocalAdSdk() override;
  LocalAdSdk(const LocalAdSdk&) = delete;
  LocalAdSdk& operator=(const LocalAdSdk&) = delete;

  void initialize(const std::string& appKey, std::function<void()> onReady) override;
  bool isInterstitialLoaded() const override { return interstitialLoaded_.load(); }
  void loadInterstitial() override;
  void showInterstitial() override;
  bool isRewardedLoaded() const override { return rewardedLoaded_.load(); }
  void loadRewarded() override;
  void showRewarded(std::function<void(bool)> onDone) override;

 private:
  // Runs fn after the delay on the worker thread (at once when the delay is 0).
  void later(std::function<void()> fn);
  void workerLoop();

  int delayMs_;
  std::atomic<bool> initialized_{false};
  std::atomic<bool> interstitialLoaded_{false};
  std::atomic<bool> rewardedLoaded_{false};
  std::atomic<bool> interstitialLoading_{false};
  std::atomic<bool> rewardedLoading_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace plat
