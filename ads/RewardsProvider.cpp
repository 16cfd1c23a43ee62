// Placement lookups and the adapters' order.
#include "ads/RewardsProvider.h"

#include "ads/PriorityCompare.h"

// Priority 5 against another's 9 gives 4, and a positive result places this adapter after the
// other.
int RewardsProvider::CompareTo(const RewardsProvider& other) const {
  return priorityDifference(priority, other.priority);
}

std::string RewardsProvider::FindPlacementId(const std::string& localPlacement) const {
  for (const auto& p : placements)
    if (p.localPlacement == localPlacement) return p.placementId;
  throw PlacementNotFound("Placement Id not found " + localPlacement);
}

// The reverse lookup, for turning a network's identifier into the name the callbacks carry; if two
// entries share an identifier, the earlier one wins.
std::string RewardsProvider::FindPlacementLocal(const std::string& placementId) const {
  for (const auto& p : placements)
    if (p.placementId == placementId) return p.localPlacement;
  throw PlacementNotFound("Placement local not found " + placementId);
}
