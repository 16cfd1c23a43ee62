#include "platform/sdl/SdlSession.h"

#include <SDL_image.h>

#include <string>

#include "platform/Log.h"

namespace plat {

SdlSession::SdlSession(Uint32 subsystems) : subsystems_(subsystems) {
  // Hints first: SDL reads them when the subsystems start. A touch must not also arrive as a mouse
  // press (one tap, one action), nor a mouse press as a touch.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  ok_ = SDL_InitSubSystem(subsystems_) == 0;
  if (!ok_) EngineLog::write(std::string("SDL start-up failed: ") + SDL_GetError());
  static const bool imageReady = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  if (!imageReady) EngineLog::write(std::string("SDL_image has no PNG support: ") + IMG_GetError());
}

SdlSession::~SdlSession() {
  if (ok_) SDL_QuitSubSystem(subsystems_);
}

}  // namespace plat
