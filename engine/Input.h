// The platform's pointer and keys for this frame, as game code reads them.
#pragma once
#include "engine/Math.h"
#include "platform/Types.h"

namespace eng {

struct Input {
  static bool getMouseButton(int index);      // held
  static bool getMouseButtonDown(int index);  // pressed during this frame
  static bool getMouseButtonUp(int index);    // released during this frame
  static Vec3 mousePosition();                // pixels, origin lower left, z 0
  static bool getKeyDown(plat::Key key);
  static bool getKeyUp(plat::Key key);
  // Set by UI widgets that took this frame's press, so the board ignores clicks on buttons.
  static bool pointerOverUi();
};

}  // namespace eng
