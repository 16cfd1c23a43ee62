// The game's name of a rewarded placement and one network's identifier for it.
#pragma once
#include <string>

struct PlacementMap {
  std::string localPlacement;
  std::string placementId;
};
