// Game controllers through SDL's controller API, read as the keys they stand for (keyForPad).
// Pads may come and go while the game runs: each one is opened when SDL reports it and closed
// when it is pulled out, so plugging a pad in mid-level just works.
#pragma once
#include <SDL.h>

#include <map>

#include "platform/Input.h"

namespace plat {

class SdlPads {
 public:
  SdlPads() = default;
  ~SdlPads();
  // Starts SDL's controller support (once). The window does this after its first frames are
  // shown: the device scan costs start-up time, and pads already plugged in are reported then.
  void open();
  SdlPads(const SdlPads&) = delete;
  SdlPads& operator=(const SdlPads&) = delete;

  // Takes the controller events among the window's events; false for any other event.
  bool handle(const SDL_Event& e, FrameInput& out);
  int connected() const { return static_cast<int>(pads_.size()); }

  // The stick counts as pushed past this much of its travel and as back once under the second
  // figure, so a stick resting near the edge does not chatter.
  static constexpr int kPushed = 16000, kReleased = 8000;

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    int stickX = 0, stickY = 0;  // -1, 0, 1: the direction the stick is held in
  };
  void stick(Pad& pad, Uint8 axis, int value, FrameInput& out);
  std::map<SDL_JoystickID, Pad> pads_;
  bool opened_ = false;
};

// The SDL controller button as the game's pad button; false for buttons the game does not use.
bool padButtonFromSdl(Uint8 sdlButton, PadButton& out);

}  // namespace plat
