// The cadence and the priority walk of the interstitial layer.
#include "ads/AdsManager.h"

#include <algorithm>
#include <string>

#include "consent/GDPRConsentPanel.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "core/model/StoredRanges.h"

// Decides as levels finish whether to load or show an interstitial, and hands the consent choice
// to the adapters. UpdateAds raises the count, lets TryCache look one count ahead, then calls
// ShowAds only if the count itself is due: with showRate 2, count 1 loads and count 2 shows.
// ShowAds walks the list that PriorityOrder has just pruned and sorted.
bool AdsManager::IsDue(long long count, int rate) { return rate != 0 && count % rate == 0; }

void AdsManager::awake() {
  if (Instance != nullptr && Instance != this) {
    eng::destroy(&gameObject());
    return;
  }
  Instance = this;
  gameObject().dontDestroyOnLoad();
}

void AdsManager::start() {
  if (Instance == this) startCoroutine(StartUp());
}

void AdsManager::onDestroy() {
  // A duplicate turned away by awake also ends here and must not clear the survivor's pointer.
  if (Instance == this) Instance = nullptr;
}

eng::Coroutine AdsManager::StartUp() {
  for (auto& service : services)
    if (service) service->Initialize();
  co_await eng::seconds(1);
  PriorityOrder();
}

void AdsManager::PriorityOrder() {
  // Empty references go first because the comparison dereferences both sides. Priorities 10 and 5
  // compare as 5 - 10 = -5, so 10 leads.
  std::erase_if(services, [](const eng::Ref<IAdService>& s) { return !s; });
  std::sort(services.begin(), services.end(),
            [](const eng::Ref<IAdService>& a, const eng::Ref<IAdService>& b) { return a->CompareTo(*b) < 0; });
}

void AdsManager::UpdateAds() {
  ++LevelsCount;
  TryCache();
  DDebug::Log("Update Ads " + std::to_string(LevelsCount));
  if (!IsDue(LevelsCount, showRate)) return;
  // When no adapter shows, the count still stands, so the next try comes a full showRate of levels
  // later.
  if (ShowAds()) {
    eng::Prefs::setInt("AdsShownStats", eng::Prefs::getIntIn("AdsShownStats", 0, 0, stored::kMostCount) + 1);
    eng::Prefs::save();
  }
}

void AdsManager::TryCache() {
  if (!IsDue(static_cast<long long>(LevelsCount) + 1, showRate)) return;
  for (auto& service : services)
    if (service) service->Cache();
}

bool AdsManager::ShowAds() {
  DDebug::Log("Showing Ads");
  PriorityOrder();
  for (auto& service : services)
    if (service && service->ShowAds()) return true;
  return false;
}

void AdsManager::UpdatePersonalized() {
  // Without the consent panel there is no choice to pass on; the adapters keep what they hold.
  const GDPR::GDPRConsentPanel* consent = GDPR::GDPRConsentPanel::Instance;
  if (!consent) return;
  for (auto& service : services)
    if (service) service->Personalized(consent->AsBool());
}
