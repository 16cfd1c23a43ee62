// The rewarded mediation layer: plays an ad from the best adapter that has one ready and relays
// the adapters' progress as four class-wide events carrying the placement name. One per run.
#pragma once
#include <string>
#include <vector>

#include "ads/RewardsProvider.h"
#include "engine/Coroutine.h"
#include "engine/Event.h"
#include "engine/Object.h"

class Rewards : public eng::Cloneable<Rewards> {
 public:
  using PlacementEvent = eng::Event<const std::string&>;

  static inline Rewards* Instance = nullptr;
  bool keepAcrossScenes = true;
  std::vector<eng::Ref<RewardsProvider>> providers;  // sorted in place by priority
  // Handed to every adapter at start: whether it loads ads by itself.
  bool autoCache = true;
  // Class-wide, so listeners keep them across scenes.
  static inline PlacementEvent OnAdStarted, OnAdCompleted, OnAdInterrupted, OnAdLoaded;

  void PlayAd();
  void PlayAd(const std::string& placement);
  bool IsAvailable();
  bool IsAvailable(const std::string& placement);
  void PrioritySort();

  static void TriggerOnAdStarted(const std::string& placement);
  static void TriggerOnAdCompleted(const std::string& placement);
  static void TriggerOnAdInterrupted(const std::string& placement);
  static void TriggerOnAdLoaded(const std::string& placement);

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  eng::Coroutine StartUp();
};
