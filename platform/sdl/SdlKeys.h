// SDL key codes onto the platform's keys. The phone back key (SDLK_AC_BACK) arrives as Escape.
#pragma once
#include <SDL.h>

#include "platform/Types.h"

namespace plat {

Key keyFromSdl(SDL_Keycode code);

}  // namespace plat
