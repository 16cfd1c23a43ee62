// PLATFORM: a browser page (WebAssembly), the SDL window backend on the page's canvas (WebGL),
// with what a browser does differently. Preferences are kept by the page in IndexedDB, one record
// per key, each save's changes merged there; editor files live in a folder the page copies to
// IndexedDB after every flush; the device language is the browser's; fonts are the bundled files,
// picked by family without fontconfig; URLs open in a new tab; the clipboard is the browser's
// (navigator.clipboard), whose reads answer frames later. Sound is the desktop's mixer, played
// through the page's audio worklet (web/sound.js) where the browser has one, else through SDL's
// device; either way the page's audio context sleeps while nothing plays.
// LIMITATIONS: there is no quitting (a tab is closed, not quit); the ad stand-in answers on the
// game's own thread, as a page has no threads to spare; a clipboard read needs the player's press
// just before it and may be refused by the browser or the player.
// The page's shell (web/shell.js) gives the safe-area insets and the news of a waiting new version.
// DEPENDENCIES: platform/sdl/ (the whole window backend), Emscripten's runtime and HTML5 API, and
// the page's own scripts for IndexedDB and the tab; SDL2, SDL2_ttf, libpng and FriBidi built for
// the page (no fontconfig, no ICU).
#pragma once
#include <functional>
#include <memory>

#include "platform/Platform.h"

namespace plat {

// The folder the page mounts on IndexedDB before the game starts, and the one its data is in.
inline constexpr const char* kWebUserFolder = "/user";
inline constexpr const char* kWebDataFolder = "/assets";
// The preferences file's folder, in memory only: the page fills it from IndexedDB before the game
// starts and writes other tabs' saves into it.
inline constexpr const char* kWebPrefsFolder = "/prefs";

std::unique_ptr<Backend> makeWebBackend(const BackendConfig& config);

// The font file bundled for a family pattern ("DejaVu Sans:bold", "Noto Sans CJK JP"), below
// dataDir/fonts; the CJK faces are one file per language, so the face index is always 0.
std::string bundledFontFile(const std::string& dataDir, const std::string& family);

// Calls step once per animation frame until it answers false, then done once. A frame whose step
// the game said could wait (secondsUntil) is skipped while no input is queued, so a still screen
// costs the page nothing; noteSkipped then runs once per sleep, as the world wants to know that
// time passed outside it.
struct FrameLoop {
  std::function<bool()> step;
  std::function<double()> secondsUntil;
  std::function<void()> noteSkipped;
  std::function<void()> done;
};
void runFrameLoop(FrameLoop loop);

// Wakes a sleeping frame loop for something the page learnt outside the game's input (a new
// version arrived, the history moved), so the next animation frame steps the game.
void wakeFrameLoop();

}  // namespace plat
