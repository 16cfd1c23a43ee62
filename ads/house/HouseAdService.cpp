// Loads report in the engine log, as a network's SDK reports in the device log: a failure is
// then visible to whoever wonders why no ad came, and costs the player nothing.
#include "ads/house/HouseAdService.h"

#include "ads/house/HouseAdFiller.h"
#include "ads/house/HouseAdPresenter.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

void HouseAdService::Initialize() { initialized_ = true; }

void HouseAdService::Initialize(const std::vector<std::string>& /*args*/) { Initialize(); }

void HouseAdService::Cache() {
  if (!initialized_) return;
  slot_.Begin(loadSeconds);
}

void HouseAdService::update() {
  // The load runs on this per-frame clock; the window must not sleep through it.
  if (slot_.loading()) eng::World::current().keepAwake();
  if (!slot_.Step(eng::Time::unscaledDeltaTime())) return;
  FillSlot(slot_, presenter, personalized_, turn_);
  if (slot_.ready())
    eng::engineLog("House ads: interstitial loaded");
  else
    eng::engineLog("House ads: interstitial failed to load: " + slot_.failure());
}

bool HouseAdService::ShowAds() {
  if (!slot_.ready() || !presenter) return false;
  if (!presenter->Present(slot_.fill(), HouseAdPresenter::Kind::Interstitial, [this](bool) { TriggerOnAdClosed(); }))
    return false;
  slot_.Spend();
  return true;
}
