// One worker thread serves every delayed step; it only flips atomic flags and calls the ready
// callback, which the game's contract says only sets a flag too.
#include "platform/LocalAdSdk.h"

#include <chrono>

#include "platform/Log.h"

namespace plat {

LocalAdSdk::LocalAdSdk(int delayMs) : delayMs_(delayMs < 0 ? 0 : delayMs) {}

LocalAdSdk::~LocalAdSdk() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void LocalAdSdk::later(std::function<void()> fn) {
  if (delayMs_ == 0) {
    fn();
    return;
  }
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  jobs_.push_back(std::move(fn));
  if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
  wake_.notify_all();
}

void LocalAdSdk::workerLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    // The delay is a pretend network round trip; waiting on the condition lets the destructor cut it short.
    if (wake_.wait_for(lock, std::chrono::milliseconds(delayMs_), [this] { return stopping_; })) return;
    auto jobs = std::move(jobs_);
    jobs_.clear();
    lock.unlock();
    for (auto& job : jobs) job();
    lock.lock();
  }
}

void LocalAdSdk::initialize(const std::string& /*appKey*/, std::function<void()> onReady) {
  if (initialized_.exchange(true)) return;
  later([onReady = std::move(onReady)] {
    EngineLog::write("Ads: local stand-in ready");
    if (onReady) onReady();
  });
}

void LocalAdSdk::loadInterstitial() {
  if (!initialized_ || interstitialLoaded_ || interstitialLoading_.exchange(true)) return;
  later([this] {
    interstitialLoaded_ = true;
    interstitialLoading_ = false;
    EngineLog::write("Ads: local stand-in interstitial loaded");
  });
}

void LocalAdSdk::showInterstitial() {
  if (!interstitialLoaded_.exchange(false)) return;
  EngineLog::write("Ads: showing a stand-in interstitial");
}

void LocalAdSdk::loadRewarded() {
  if (!initialized_ || rewardedLoaded_ || rewardedLoading_.exchange(true)) return;
  later([this] {
    rewardedLoaded_ = true;
    rewardedLoading_ = false;
  });
}

void LocalAdSdk::showRewarded(std::function<void(bool)> onDone) {
  const bool shown = rewardedLoaded_.exchange(false);
  if (shown) EngineLog::write("Ads: showing a stand-in rewarded ad");
  if (onDone) onDone(shown);
}

}  // namespace plat
