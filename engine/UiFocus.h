// Keyboard and gamepad reach for menus: a focus that arrows or Tab move between the buttons a
// player can see and use, drawn as a ring, pressed with Enter. It works on whatever buttons a
// screen has, so a screen gains keyboard play by having buttons, not by listing them.
//
// A button is reachable when it is shown and usable, its centre is on the screen, and a press on
// its centre would reach it (no pop-up or dim layer lies over it). The focus appears with the
// first arrow, Tab or Enter and goes when the pointer is used; while shown it re-settles by
// itself when its button goes away (a new screen, a pop-up), on the screen's preferred button if
// that is reachable, else on the first one in reading order.
#pragma once
#include <vector>

#include "engine/Ui.h"

namespace eng {

struct UiFocus {
  // The focused button while the focus is shown; null otherwise.
  static UiButton* focused();
  // Whether the keyboard focus is being shown (the player used a key since the last pointer use).
  static bool shown();
  // Focuses b and shows the focus (a scene that answers a key with a button of its own).
  static void focus(UiButton* b);
  // The button the focus settles on first on this screen (the next level to play); any button of
  // the current scene, or null.
  static void prefer(UiButton* b);
  // For a part of the screen that takes the arrows and Enter itself (the puzzle board): while it
  // claims them in a frame, the menu focus ignores them in the next one and is not drawn.
  static void claimKeys();
  static bool keysClaimed();
  // Every reachable button, in reading order (rows from the top, then left to right).
  static std::vector<UiButton*> reachable();
  static bool isReachable(const UiButton& b);
};

}  // namespace eng
