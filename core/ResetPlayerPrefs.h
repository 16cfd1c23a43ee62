// Test helper: wipes every stored preference when its scene starts, keeping level 1 of each pack open.
#pragma once
#include "engine/Object.h"

class ResetPlayerPrefs : public eng::Cloneable<ResetPlayerPrefs> {
 protected:
  void start() override;
};
