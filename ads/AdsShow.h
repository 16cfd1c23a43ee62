// Shows the interstitial the ad-mediation SDK holds, for a button or screen that wants one now.
#pragma once
#include "engine/Object.h"
#include "platform/AdSdk.h"

class AdsShow : public eng::Cloneable<AdsShow> {
 public:
  plat::AdSdk* sdk = nullptr;  // scene data; null shows nothing

  void ShowAd();
};
