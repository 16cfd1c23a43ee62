// Stretches a world sprite (the backdrop gradient) over whatever the main camera sees, whatever the
// board size and the screen, so scenes whose view grows with the board keep a full backdrop.
#pragma once
#include "engine/Object.h"

class ViewBackdrop : public eng::Cloneable<ViewBackdrop> {
 protected:
  void start() override;
  void lateUpdate() override;
};
