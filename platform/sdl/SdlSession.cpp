#include "platform/sdl/SdlSession.h"

#include <cstdlib>
#include <string>

#include "platform/Log.h"

namespace plat {
namespace {

// On X11, SDL opens an input method as the display starts, and Xlib's built-in one parses the
// locale's whole compose table (thousands of lines) before the first window can appear. The game
// reads keys, never typed text, so that table is never consulted: it is pointed at an empty file
// for the start-up alone, unless the player named one, and the environment is put back so
// programs the game starts (the browser for a link) see the player's own setting.
bool initWithoutComposeTable(Uint32 subsystems) {
  constexpr const char* kComposeVariable = "XCOMPOSEFILE";
  const bool spare = (subsystems & SDL_INIT_VIDEO) != 0 && std::getenv(kComposeVariable) == nullptr;
  if (spare) setenv(kComposeVariable, "/dev/null", 1);
  const bool ok = SDL_InitSubSystem(subsystems) == 0;
  if (spare) unsetenv(kComposeVariable);
  return ok;
}

}  // namespace

SdlSession::SdlSession(Uint32 subsystems) : subsystems_(subsystems) {
  // Hints first: SDL reads them when the subsystems start. A touch must not also arrive as a mouse
  // press (one tap, one action), nor a mouse press as a touch.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  ok_ = initWithoutComposeTable(subsystems_);
  if (!ok_) EngineLog::write(std::string("SDL start-up failed: ") + SDL_GetError());
}

SdlSession::~SdlSession() {
  if (ok_) SDL_QuitSubSystem(subsystems_);
}

}  // namespace plat
