// Keeps its (parentless) scene object alive across scene changes.
#pragma once
#include "engine/Object.h"

class PersistAcrossScenes : public eng::Cloneable<PersistAcrossScenes> {
 protected:
  void awake() override;
};
