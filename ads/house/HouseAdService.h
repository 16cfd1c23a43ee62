// The house network's interstitial adapter: loads one of the game's own cards when asked, shows it
// through the presenter, and tells the mediation layer when it has been closed. Offline: a load
// is a pause of real time and a choice among the shipped cards, never a connection.
#pragma once
#include <string>
#include <vector>

#include "ads/IAdService.h"
#include "ads/house/HouseAdSlot.h"

class HouseAdPresenter;

class HouseAdService : public eng::Cloneable<HouseAdService, IAdService> {
 public:
  HouseAdPresenter* presenter = nullptr;  // scene data
  float loadSeconds = 1.2f;               // real seconds a load takes

  void Initialize() override;
  void Initialize(const std::vector<std::string>& args) override;
  bool ShowAds() override;
  void Cache() override;
  bool Personalized() const override { return personalized_; }
  void Personalized(bool value) override { personalized_ = value; }

  const HouseAdSlot& slot() const { return slot_; }

 protected:
  void update() override;

 private:
  bool initialized_ = false;
  bool personalized_ = false;
  int turn_ = 0;
  HouseAdSlot slot_;
};
