// The reward settings of the hint placement: how many hints a watched ad is worth.
#pragma once
#include <string>

#include "engine/Object.h"

class HintReward : public eng::Cloneable<HintReward> {
 public:
  int reward = 10;
  std::string localPlacement = "hint";
};
