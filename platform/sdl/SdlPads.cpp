/*
 * Turns SDL game controller events into key presses and releases appended to the frame's input.
 * handle() takes one event at a time: device events add pads to or remove them from pads_, while
 * button and left-stick events go through press(), which looks up the key and picks the list.
 * Sticks are first reduced to a held direction per axis, stored with the pad, so motion sends keys
 * only when that direction changes. open() has to succeed before SDL has controllers to report.
 */
#include "platform/sdl/SdlPads.h"

#include <string>

#include "platform/Log.h"

namespace plat {

namespace {

// A button that keyForPad gives no key for adds nothing to either list.
void press(PadButton b, bool down, FrameInput& out) {
  const Key k = keyForPad(b);
  if (k == Key::Unknown) return;
  (down ? out.keysDown : out.keysUp).push_back(k);
}

}  // namespace

// Leaves out untouched when it returns false. The stick directions never come from here; stick()
// makes them.
bool padButtonFromSdl(Uint8 sdlButton, PadButton& out) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A:
      out = PadButton::A;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      out = PadButton::B;
      return true;
    case SDL_CONTROLLER_BUTTON_X:
      out = PadButton::X;
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      out = PadButton::Y;
      return true;
    case SDL_CONTROLLER_BUTTON_BACK:
      out = PadButton::Back;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      out = PadButton::Start;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      out = PadButton::LeftShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      out = PadButton::RightShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      out = PadButton::DpadUp;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      out = PadButton::DpadDown;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      out = PadButton::DpadLeft;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      out = PadButton::DpadRight;
      return true;
    default:
      return false;
  }
}

void SdlPads::open() {
  if (opened_) return;
  // Stays set only if the subsystem started, so a failed open() can be tried again and the
  // destructor gives back only what was taken.
  opened_ = true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    EngineLog::write(std::string("Pads: no controller support: ") + SDL_GetError());
    opened_ = false;
  }
}

SdlPads::~SdlPads() {
  // Controllers are closed while the subsystem that owns them is still running.
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
  if (opened_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Any axis other than LEFTX is treated as vertical, so callers must pass left-stick axes only.
void SdlPads::stick(Pad& pad, Uint8 axis, int value, FrameInput& out) {
  const bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
  int& held = horizontal ? pad.stickX : pad.stickY;
  // Starting from the held direction gives the hysteresis: 17000 sets 1, falling to 12000 matches
  // no branch and keeps 1, and 7000 sets 0.
  int now = held;
  if (value >= kPushed)
    now = 1;
  else if (value <= -kPushed)
    now = -1;
  else if (value > -kReleased && value < kReleased)
    now = 0;
  if (now == held) return;
  // SDL's y axis grows downward.
  auto button = [&](int dir) {
    if (horizontal) return dir > 0 ? PadButton::StickRight : PadButton::StickLeft;
    return dir > 0 ? PadButton::StickDown : PadButton::StickUp;
  };
  // A swing from 17000 to -17000 in one event sends both the old direction's release and the new
  // one's press.
  if (held != 0) press(button(held), false, out);
  if (now != 0) press(button(now), true, out);
  held = now;
}

bool SdlPads::handle(const SDL_Event& e, FrameInput& out) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // The added event carries the device index; every later one the instance id.
      SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
      if (!c) {
        EngineLog::write(std::string("Game controller: cannot open: ") + SDL_GetError());
        return true;
      }
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      if (pads_.count(id)) {
        SDL_GameControllerClose(c);  // already open: SDL reports pads present at start twice
        return true;
      }
      pads_[id] = Pad{c};
      const char* name = SDL_GameControllerName(c);
      EngineLog::write(std::string("Game controller connected: ") + (name ? name : "unnamed"));
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads_.find(e.cdevice.which);
      if (it == pads_.end()) return true;
      // A stick held over when the pad went away must not stay held.
      if (it->second.stickX != 0) stick(it->second, SDL_CONTROLLER_AXIS_LEFTX, 0, out);
      // Zero is inside the released band, so this sends just the release; it must run before the
      // pad is erased.
      if (it->second.stickY != 0) stick(it->second, SDL_CONTROLLER_AXIS_LEFTY, 0, out);
      SDL_GameControllerClose(it->second.controller);
      pads_.erase(it);
      EngineLog::write("Game controller disconnected");
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      PadButton b{};
      if (padButtonFromSdl(e.cbutton.button, b)) press(b, e.type == SDL_CONTROLLERBUTTONDOWN, out);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = pads_.find(e.caxis.which);
      // Other axes, and motion from pads not in the map, are consumed without effect.
      if (it != pads_.end() && (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY))
        stick(it->second, e.caxis.axis, e.caxis.value, out);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace plat
