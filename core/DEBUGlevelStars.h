// Test helper: fills the first three packs with known star counts when its scene starts.
#pragma once
#include "engine/Object.h"

class DEBUGlevelStars : public eng::Cloneable<DEBUGlevelStars> {
 protected:
  void start() override;
};
