// The interstitial mediation layer: counts finished levels, pre-loads one level before an ad is
// due, and on the cadence asks the adapters, best first, to show one until one does. One per run,
// on a surviving object.
#pragma once
#include <vector>

#include "ads/IAdService.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"

class AdsManager : public eng::Cloneable<AdsManager> {
 public:
  // Adapters, sorted in place by priority. References, so an adapter destroyed with its object
  // drops out instead of dangling.
  std::vector<eng::Ref<IAdService>> services;
  static inline AdsManager* Instance = nullptr;
  // An interstitial is due when LevelsCount is a whole multiple of showRate (0: never).
  int showRate = 2;
  // UpdateAds calls in this run; not stored, so the cadence restarts with each launch.
  int LevelsCount = 0;

  int ShowRate() const { return showRate; }
  void ShowRate(int value) { showRate = value; }

  // One call per finished level.
  void UpdateAds();
  // Tries to show one interstitial now, whatever the cadence.
  bool ShowAds();
  // Pre-loads when the next count will be due.
  void TryCache();
  void PriorityOrder();
  // Copies the player's consent choice to every adapter.
  void UpdatePersonalized();

  // Whether count is due at rate: 0 never is, 1 and -1 always are, a negative rate acts as its
  // absolute value.
  static bool IsDue(long long count, int rate);

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  eng::Coroutine StartUp();
};
