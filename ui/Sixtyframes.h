// Sets the application's target frame rate when its scene starts.
#pragma once
#include "engine/Object.h"

class Sixtyframes : public eng::Cloneable<Sixtyframes> {
 public:
  int fps = 60;

 protected:
  void start() override;
};
