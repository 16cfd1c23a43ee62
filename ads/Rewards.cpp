// Registration, the priority walk and the event relay of the rewarded layer.
#include "ads/Rewards.h"

#include <algorithm>

// Picks one adapter for each rewarded video and passes the adapters' reports on to listeners.
// StartUp gives the adapters the static Trigger functions, which raise the shared events; PlayAd
// re-sorts the list and starts the first adapter with an ad ready. It returns no result, so the
// outcome reaches listeners through those events.
void Rewards::awake() {
  if (Instance != nullptr && Instance != this) {
    eng::destroy(&gameObject());
    return;
  }
  Instance = this;
  // Without this the object goes with its scene, and onDestroy frees Instance for a later one.
  if (keepAcrossScenes) gameObject().dontDestroyOnLoad();
}

void Rewards::start() {
  if (Instance == this) startCoroutine(StartUp());
}

void Rewards::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

eng::Coroutine Rewards::StartUp() {
  for (auto& provider : providers) {
    if (!provider) continue;
    // Static functions hold no pointer to this object, so they stay callable after it is gone.
    // They go in before SetAutoCache so that a load it starts can be reported.
    provider->RegisterCallbacks(&Rewards::TriggerOnAdStarted, &Rewards::TriggerOnAdCompleted,
                                &Rewards::TriggerOnAdInterrupted, &Rewards::TriggerOnAdLoaded);
    provider->SetAutoCache(autoCache);
  }
  co_await eng::seconds(1);
  PrioritySort();
}

void Rewards::PrioritySort() {
  std::erase_if(providers, [](const eng::Ref<RewardsProvider>& p) { return !p; });
  std::sort(
      providers.begin(), providers.end(),
      [](const eng::Ref<RewardsProvider>& a, const eng::Ref<RewardsProvider>& b) { return a->CompareTo(*b) < 0; });
}

void Rewards::PlayAd() {
  PrioritySort();
  for (auto& provider : providers)
    if (provider && provider->IsAvailable()) {
      provider->PlayAd();
      return;
    }
}

// Returns without raising an event when no adapter has the placement ready; HintOffer::WatchAd
// checks AdBreak::Showing afterwards for that case.
void Rewards::PlayAd(const std::string& placement) {
  PrioritySort();
  for (auto& provider : providers)
    if (provider && provider->IsAvailable(placement)) {
      provider->PlayAd(placement);
      return;
    }
}

bool Rewards::IsAvailable() {
  for (auto& provider : providers)
    if (provider && provider->IsAvailable()) return true;
  return false;
}

// Needs no sorting, since one ready adapter in any position is enough; HintOffer asks from
// lateUpdate while its offer is open.
bool Rewards::IsAvailable(const std::string& placement) {
  for (auto& provider : providers)
    if (provider && provider->IsAvailable(placement)) return true;
  return false;
}

void Rewards::TriggerOnAdStarted(const std::string& placement) { OnAdStarted.invoke(placement); }
void Rewards::TriggerOnAdCompleted(const std::string& placement) { OnAdCompleted.invoke(placement); }
void Rewards::TriggerOnAdInterrupted(const std::string& placement) { OnAdInterrupted.invoke(placement); }
void Rewards::TriggerOnAdLoaded(const std::string& placement) { OnAdLoaded.invoke(placement); }
