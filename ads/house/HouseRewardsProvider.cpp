// Every call names a local placement and goes through its mapping first, so a placement the
// network does not carry fails loudly (PlacementNotFound) instead of playing some other ad.
#include "ads/house/HouseRewardsProvider.h"

#include "ads/house/HouseAdFiller.h"
#include "ads/house/HouseAdPresenter.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

void HouseRewardsProvider::RegisterCallbacks(Callback started, Callback completed, Callback interrupted,
                                             Callback adLoaded) {
  AdStarted = std::move(started);
  AdCompleted = std::move(completed);
  AdInterrupted = std::move(interrupted);
  AdLoaded = std::move(adLoaded);
}

void HouseRewardsProvider::SetAutoCache(bool autoCache) {
  autoCache_ = autoCache;
  if (!autoCache_) return;
  for (const auto& p : placements) Cache(p.localPlacement);
}

void HouseRewardsProvider::Cache(const std::string& placement) {
  Placement& p = slotFor(FindPlacementId(placement));
  if (p.slot.Begin(loadSeconds)) p.retryIn = -1;
}

bool HouseRewardsProvider::IsAvailable(const std::string& placement) {
  return slotFor(FindPlacementId(placement)).slot.ready();
}

void HouseRewardsProvider::PlayAd(const std::string& placement) {
  Placement& p = slotFor(FindPlacementId(placement));
  if (!p.slot.ready() || !presenter) return;
  const bool shown =
      presenter->Present(p.slot.fill(), HouseAdPresenter::Kind::Rewarded, [this, placement](bool completed) {
        if (completed) {
          if (AdCompleted) AdCompleted(placement);
        } else if (AdInterrupted) {
          AdInterrupted(placement);
        }
        if (autoCache_) Cache(placement);
      });
  if (!shown) return;
  p.slot.Spend();
  if (AdStarted) AdStarted(placement);
}

void HouseRewardsProvider::update() {
  const float dt = eng::Time::unscaledDeltaTime();
  for (auto& [id, p] : slots_) {
    // A load runs on this per-frame clock and its end shows (the hint offer lights up); the window
    // must not sleep through it.
    if (p.slot.loading()) eng::World::current().keepAwake();
    if (p.retryIn >= 0) {
      p.retryIn -= dt;
      if (p.retryIn < 0 && autoCache_ && p.slot.Begin(loadSeconds)) p.retryIn = -1;
    }
    if (!p.slot.Step(dt)) continue;
    FillSlot(p.slot, presenter, personalized_, turn_);
    const std::string local = FindPlacementLocal(id);
    if (p.slot.ready()) {
      eng::engineLog("House ads: rewarded " + local + " loaded");
      if (AdLoaded) AdLoaded(local);
    } else {
      eng::engineLog("House ads: rewarded " + local + " failed to load: " + p.slot.failure());
      if (autoCache_) p.retryIn = retrySeconds;
    }
  }
}
