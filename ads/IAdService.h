// One interstitial ad network as the mediation layer sees it. Each network's adapter derives from
// this and sits as a component on a surviving object; AdsManager asks them in priority order.
#pragma once
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"

class IAdService : public eng::Component {
 public:
  int priority = 0;
  // Raised by the adapter when its ad has been closed.
  eng::Event<> onAdClosed;

  int Priority() const { return priority; }
  void Priority(int value) { priority = value; }

  // Higher priority sorts first. Worked out in 64 bits: a plain difference of two extreme
  // priorities overflows and hands the sort an inconsistent order.
  virtual int CompareTo(const IAdService& other) const;
  // Starts the network's SDK.
  virtual void Initialize() = 0;
  virtual void Initialize(const std::vector<std::string>& args) = 0;
  // Shows an interstitial now; true when one was shown.
  virtual bool ShowAds() = 0;
  // Starts loading an interstitial.
  virtual void Cache() = 0;
  virtual bool Personalized() const = 0;
  virtual void Personalized(bool value) = 0;

  void TriggerOnAdClosed() { onAdClosed.invoke(); }
};
