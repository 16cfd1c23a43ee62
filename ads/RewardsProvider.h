// One rewarded-ad network as the mediation layer sees it: plays ads for the game's placements
// ("hint"), which it maps to its own identifiers, and reports their progress through the four
// callbacks Rewards hands it.
#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/PlacementMap.h"
#include "engine/Object.h"

// A placement the adapter does not map; the adapter's call stops there.
class PlacementNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RewardsProvider : public eng::Component {
 public:
  using Callback = std::function<void(const std::string&)>;

  int priority = 0;
  std::vector<PlacementMap> placements;
  // Each takes the local placement name.
  Callback AdStarted, AdCompleted, AdInterrupted, AdLoaded;

  int Priority() const { return priority; }
  void Priority(int value) { priority = value; }
  const std::vector<PlacementMap>& Placements() const { return placements; }

  // Higher priority sorts first (see IAdService::CompareTo for the 64-bit difference).
  virtual int CompareTo(const RewardsProvider& other) const;
  virtual void RegisterCallbacks(Callback started, Callback completed, Callback interrupted, Callback adLoaded) = 0;
  virtual void PlayAd() = 0;
  virtual void PlayAd(const std::string& placement) = 0;
  virtual void Cache() = 0;
  virtual void Cache(const std::string& placement) = 0;
  virtual void SetAutoCache(bool autoCache) = 0;
  virtual bool IsAvailable() = 0;
  virtual bool IsAvailable(const std::string& placement) = 0;
  virtual bool Personalized() const = 0;
  virtual void Personalized(bool value) = 0;

  // The first mapping of localPlacement, in list order; PlacementNotFound without one.
  std::string FindPlacementId(const std::string& localPlacement) const;
  std::string FindPlacementLocal(const std::string& placementId) const;
};
