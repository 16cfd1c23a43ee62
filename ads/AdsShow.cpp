// Nothing happens without a loaded interstitial: the SDK's own failures show only as none loaded.
#include "ads/AdsShow.h"

void AdsShow::ShowAd() {
  if (sdk && sdk->isInterstitialLoaded()) sdk->showInterstitial();
}
