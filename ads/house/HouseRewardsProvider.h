// The house network's rewarded adapter: one slot per placement it maps, loaded by itself when
// auto-caching (again after every show, and after a failed load once a pause has passed), played
// through the presenter, with started, completed or interrupted reported by placement.
#pragma once
#include <map>
#include <string>

#include "ads/RewardsProvider.h"
#include "ads/house/HouseAdSlot.h"

class HouseAdPresenter;

class HouseRewardsProvider : public eng::Cloneable<HouseRewardsProvider, RewardsProvider> {
 public:
  HouseAdPresenter* presenter = nullptr;  // scene data
  std::string defaultPlacement = "hint";
  float loadSeconds = 1.2f;    // real seconds a load takes
  float retrySeconds = 20.0f;  // real seconds before a failed load is tried again

  void RegisterCallbacks(Callback started, Callback completed, Callback interrupted, Callback adLoaded) override;
  void PlayAd() override { PlayAd(defaultPlacement); }
  void PlayAd(const std::string& placement) override;
  void Cache() override { Cache(defaultPlacement); }
  void Cache(const std::string& placement) override;
  void SetAutoCache(bool autoCache) override;
  bool IsAvailable() override { return IsAvailable(defaultPlacement); }
  bool IsAvailable(const std::string& placement) override;
  bool Personalized() const override { return personalized_; }
  void Personalized(bool value) override { personalized_ = value; }

 protected:
  void update() override;

 private:
  struct Placement {
    HouseAdSlot slot;
    float retryIn = -1;  // real seconds until a failed load is retried; below 0: none due
  };
  Placement& slotFor(const std::string& placementId) { return slots_[placementId]; }

  bool autoCache_ = false;
  bool personalized_ = false;
  int turn_ = 0;
  std::map<std::string, Placement> slots_;  // by the network's placement id
};
