/*
 * Each enabling of its object adds one to RatePopUpManager's count, if one exists.
 */
#include "social/RateLevelCounter.h"

#include "social/RatePopUpManager.h"

namespace FenwrightSocial {

void RateLevelCounter::onEnable() {
  if (RatePopUpManager::Instance) RatePopUpManager::Instance->IncrementCount();
}

}  // namespace FenwrightSocial
