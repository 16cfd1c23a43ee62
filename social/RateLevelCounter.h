// Counts a finished level for the rate prompt each time its object is shown: put on the win
// screen, the prompt opens over it when it is due.
#pragma once
#include "engine/Object.h"

namespace FenwrightSocial {

class RateLevelCounter : public eng::Cloneable<RateLevelCounter> {
 protected:
  void onEnable() override;
};

}  // namespace FenwrightSocial
