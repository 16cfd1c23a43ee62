// Hands the player's privacy choice to both mediation layers' adapters when the ad layer starts
// and again whenever the choice changes (the consent pop-up can be reopened at any time).
#pragma once
#include "engine/Object.h"

class AdConsent : public eng::Cloneable<AdConsent> {
 public:
  // Copies the current choice to every interstitial and rewarded adapter.
  static void Apply();

 protected:
  void start() override;
  void onDestroy() override;

 private:
  bool subscribed_ = false;
};
