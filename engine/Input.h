// The platform's pointer and keys for this frame, as game code reads them.
#pragma once
#include <vector>

#include "engine/Math.h"
#include "platform/Types.h"

namespace eng {

// One finger on the screen this frame.
struct Touch {
  enum class Phase { Began, Moved, Ended };
  long long fingerId = 0;
  Vec3 position;  // pixels, origin lower left, z 0
  Phase phase = Phase::Moved;
};

struct Input {
  static bool getMouseButton(int index);      // held
  static bool getMouseButtonDown(int index);  // pressed during this frame
  static bool getMouseButtonUp(int index);    // released during this frame
  static Vec3 mousePosition();                // pixels, origin lower left, z 0
  static float mouseWheel();                  // notches this frame, positive away from the user
  static bool getKeyDown(plat::Key key);
  static bool getKeyUp(plat::Key key);
  // The keys pressed during this frame in the order they went down, for typing into a field.
  static const std::vector<plat::Key>& keysDown();
  // plat::kMod* held when this frame's last key went down.
  static unsigned keyModifiers();
  // Set by UI widgets that took this frame's press, so the board ignores clicks on buttons.
  static bool pointerOverUi();
  // Fingers on the screen, first down first; a finger lifted this frame is still counted, with
  // phase Ended. A mouse is no touch.
  static int touchCount();
  static Touch getTouch(int index);  // index from 0 below touchCount(); a default Touch otherwise
};

}  // namespace eng
