// PLATFORM: the real desktop: an SDL2 window with a vsynced accelerated renderer, mouse and touch,
// keyboard (the phone back key maps to Escape), a small software mixer on the SDL audio device
// (per-player pitch, volume, loop), fonts through SDL2_ttf and fontconfig, URLs through xdg-open.
// It takes scripted input too (pointer and keys merged into the window's own, resizing through the
// window system), so an input script can drive the real window.
// LIMITATIONS: sharing has no system sheet (the game draws its own chooser; the clipboard is
// SDL's, read and written at once); ads come from the local stand-in.
// DEPENDENCIES: SDL2, SDL2_ttf, fontconfig and libpng; xdg-open for links.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlFonts.h"

namespace plat {

// What a host other than the desktop changes about the window backend. Every member left empty
// keeps the desktop's way.
struct WindowHost {
  std::function<bool(const std::string& url)> openUrl;  // else xdg-open
  SdlFonts::Finder findFont;                            // else fontconfig
  std::function<bool()> afterPrefsFlush;                // runs after each good flush
  // After each save that reached the file, with what it carried (FilePreferences::changesJson).
  std::function<void(const std::string& changesJson)> prefsSaved;
  std::string prefsDir;                    // else the user folder
  std::optional<LanguageChoice> language;  // else the command line or locale
  std::optional<SdlAudio::Output> audio;   // else a device opened on its own thread
  // Told of the mixer once it is made, and null before it goes (a page hands it to its own output).
  std::function<void(SdlAudio*)> audioMade;
  std::optional<bool> gpu;  // else guessed from the machine
  bool canQuit = true;
  // The screen's insets in output pixels (a page reads the browser's); else the configured ones.
  std::function<SafeInsets()> safeInsets;
  // A newer build waits for a restart, and the restart into it (a page's service worker).
  std::function<bool()> newVersionWaiting;
  std::function<void()> restartIntoNewVersion;
  // The host's own clipboard (a page's is the browser's, not SDL's); else SDL's.
  std::shared_ptr<Clipboard> clipboard;
};

// Null when no window or renderer could be made (the reason is in the engine log).
std::unique_ptr<Backend> makeSdlBackend(const BackendConfig& config, WindowHost host = {});

}  // namespace plat
