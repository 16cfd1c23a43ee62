// Ordering of interstitial adapters.
#include "ads/IAdService.h"

#include "ads/PriorityCompare.h"

int IAdService::CompareTo(const IAdService& other) const { return priorityDifference(priority, other.priority); }
