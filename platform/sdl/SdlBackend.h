// The real desktop backend: an SDL2 window with a vsynced accelerated renderer, mouse and touch,
// keyboard (the phone back key maps to Escape), a small software mixer on the SDL audio device
// (per-player pitch, volume, loop), fonts through SDL2_ttf and fontconfig, URLs through xdg-open.
// It takes scripted input too (pointer and keys merged into the window's own, resizing through the
// window system), so an input script can drive the real window.
// LIMITATIONS: sharing has no system sheet (the game draws its own chooser; the clipboard is
// SDL's); ads come from the local stand-in.
#pragma once
#include <memory>

#include "platform/Platform.h"

namespace plat {

// Null when no window or renderer could be made (the reason is in the engine log).
std::unique_ptr<Backend> makeSdlBackend(const BackendConfig& config);

}  // namespace plat
