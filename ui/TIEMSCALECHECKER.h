// Diagnostic: logs the time scale a scene starts with (a pause left on by mistake shows here).
#pragma once
#include "engine/Object.h"

class TIEMSCALECHECKER : public eng::Cloneable<TIEMSCALECHECKER> {
 protected:
  void start() override;
};
