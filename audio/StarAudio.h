// The hook a win star's appearing animation calls once per star.
#pragma once
#include "engine/Object.h"

class StarAudio : public eng::Cloneable<StarAudio> {
 public:
  void PlayStarAudio();
};
