// Pointer, touch and keys, gathered once per frame.
#pragma once
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace plat {

inline constexpr int kPointerButtons = 10;

// One finger on the screen in a frame.
struct TouchPoint {
  long long id = 0;    // the backend's finger id, stable while the finger is down
  float x = 0, y = 0;  // output pixels, origin lower left
  bool began = false;  // put down during this frame
  bool ended = false;  // lifted during this frame (reported once more, then gone)
};

// The fingers a backend has seen, in the order they went down; each poll reports them and then
// forgets lifted fingers and this frame's began flags.
class TouchList {
 public:
  void down(long long id, float x, float y);
  void move(long long id, float x, float y);
  void up(long long id, float x, float y);
  void up(long long id);  // lifted where it last was
  void report(std::vector<TouchPoint>& out);
  bool empty() const { return fingers_.empty(); }

 private:
  std::vector<TouchPoint> fingers_;
};

// Modifier keys held when a key went down (FrameInput::keyModifiers).
inline constexpr unsigned kModShift = 1, kModCtrl = 2, kModAlt = 4;

// A game controller's buttons, and the stick pushed past its dead zone in one of four directions.
// The game reads them as keys (keyForPad), so a pad plays wherever the keyboard does.
enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  StickUp,
  StickDown,
  StickLeft,
  StickRight,
};
// The d-pad and the stick are the arrows, A is Enter and B Escape; the shoulders undo (Z) and
// restart (R); X shows the solution (H), Y fast-forwards (F), Start pauses like Escape.
Key keyForPad(PadButton button);
// "A", "DpadUp", "LeftShoulder", "StickLeft"... as input scripts write them; false for other names.
bool padButtonFromName(const std::string& name, PadButton& out);

// What happened since the last poll. Button 0 is the left mouse button or the first touch;
// a touch never also counts as a mouse press.
struct FrameInput {
  std::array<bool, kPointerButtons> held{};
  std::array<bool, kPointerButtons> pressed{};   // went down during this frame
  std::array<bool, kPointerButtons> released{};  // went up during this frame
  float pointerX = 0, pointerY = 0;              // output pixels, origin lower left
  // Every finger on the screen, first down first; the first one also drives button 0 and the
  // pointer position.
  std::vector<TouchPoint> touches;
  float wheelY = 0;           // wheel notches this frame, positive away from the user
  std::vector<Key> keysDown;  // pressed during this frame
  std::vector<Key> keysUp;    // released during this frame
  unsigned keyModifiers = 0;  // kMod* held when this frame's last key went down
  bool quitRequested = false;
  bool wentToBackground = false;
  bool resized = false;
};

class InputDevice {
 public:
  virtual ~InputDevice() = default;
  // Collects everything since the previous call into out (which is reset first).
  virtual void poll(FrameInput& out) = 0;
  // Blocks until an event arrives or timeoutSeconds (real time) pass; the idle game sleeps here.
  // kWaitForever waits for the next event however long it takes.
  virtual void waitForEvents(double timeoutSeconds) = 0;
  static constexpr double kWaitForever = std::numeric_limits<double>::infinity();
};

// Input handed in by a script instead of a player, for the backends that can take it. The pointer
// is in output pixels with the origin at the lower left; each call takes effect at the next poll,
// in the order given, through the same path as a player's input.
class ScriptedInput {
 public:
  virtual ~ScriptedInput() = default;
  virtual void pointerPress(float x, float y) = 0;
  virtual void pointerMove(float x, float y) = 0;
  virtual void pointerRelease() = 0;
  // Down and up in the same frame, with the kMod* modifiers held.
  virtual void keyPress(Key key, unsigned modifiers) = 0;
  void keyPress(Key key) { keyPress(key, 0); }
  // A controller button pressed and released in the same frame, through the pad's own path.
  virtual void padPress(PadButton button) = 0;
  virtual void wheel(float notches) = 0;  // positive turns away from the user (scrolls up)
  virtual void requestQuit() = 0;
  // Asks for a new output size in pixels, as a player dragging the window's edge would. False when
  // the backend cannot change it; the game sees the new size from the next frame on.
  virtual bool resize(int width, int height) = 0;
};

}  // namespace plat
