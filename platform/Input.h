// Pointer, touch and keys, gathered once per frame.
#pragma once
#include <array>
#include <vector>

#include "platform/Types.h"

namespace plat {

inline constexpr int kPointerButtons = 10;

// What happened since the last poll. Button 0 is the left mouse button or the first touch;
// a touch never also counts as a mouse press.
struct FrameInput {
  std::array<bool, kPointerButtons> held{};
  std::array<bool, kPointerButtons> pressed{};   // went down during this frame
  std::array<bool, kPointerButtons> released{};  // went up during this frame
  float pointerX = 0, pointerY = 0;              // output pixels, origin lower left
  std::vector<Key> keysDown;                     // pressed during this frame
  std::vector<Key> keysUp;                       // released during this frame
  bool quitRequested = false;
  bool wentToBackground = false;
  bool resized = false;
};

class InputDevice {
 public:
  virtual ~InputDevice() = default;
  // Collects everything since the previous call into out (which is reset first).
  virtual void poll(FrameInput& out) = 0;
  // Blocks until an event arrives or timeoutMs passes; the idle game sleeps here.
  virtual void waitForEvents(int timeoutMs) = 0;
};

}  // namespace plat
