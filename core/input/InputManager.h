// The board's view of the primary pointer: the platform's answers, or, while IsFaking is on, the
// facade's own state, so a script can shut the player out. Class-wide state; the component form
// exists only so a scene can carry it and has no behaviour of its own.
#pragma once
#include <array>

#include "engine/Math.h"
#include "engine/Object.h"

class InputManager : public eng::Cloneable<InputManager> {
 public:
  static constexpr int kButtons = 10;

  // Answer every query from the faked state below; tested on every call.
  static inline bool IsFaking = false;
  // Faked pointer position, screen pixels (x, y, 0).
  static inline eng::Vec3 mPosition{0, 0, 0};
  static inline std::array<bool, kButtons> MouseButtons{};      // held
  static inline std::array<bool, kButtons> MouseButtonsDown{};  // pressed this frame
  static inline std::array<bool, kButtons> MouseButtonsUp{};    // released this frame

  static bool GetMouseButton(int index);
  static bool GetMouseButtonDown(int index);
  static bool GetMouseButtonUp(int index);
  // The pointer in screen pixels.
  static eng::Vec3 mousePosition();
  // True while the player's press was taken by a panel or button drawn over the board (a pop-up's
  // dimmed backdrop among them), so the board does not also read it as a drag. A faked press is
  // the script's own and never the UI's.
  static bool PressTakenByUi();
  // Sets the faked position, whatever IsFaking is.
  static void mousePosition(const eng::Vec3& position) { mPosition = position; }
};
