// Where the game's window was: its size and position while windowed, and whether it was full
// screen, kept in the user folder (window.json) from one run to the next. A place the screens
// cannot give (a monitor unplugged since, a size larger than every screen together, an edited
// file) is not used: the game opens its default window and keeps that place instead.
#pragma once
#include <SDL.h>

#include <optional>
#include <string>

namespace plat {

struct WindowPlace {
  int x = 0, y = 0;           // window points, the desktop's origin at the top left
  int width = 0, height = 0;  // window points, windowed
  bool fullscreen = false;
  bool operator==(const WindowPlace&) const = default;
};

// The file that keeps it: userDir/window.json.
std::string windowPlacePath(const std::string& userDir);
// The file's place; nothing when there is none or it cannot be read.
std::optional<WindowPlace> loadWindowPlace(const std::string& userDir);
// False (and a log line) when it could not be written.
bool saveWindowPlace(const std::string& userDir, const WindowPlace& place);
// Whether the connected screens can give the place: at least a corner of the window, a title bar's
// height deep, lies on one of them, and the window is no larger than all of them together.
bool screensCanGive(const WindowPlace& place);

// Toggles between windowed and full screen on the window's display; F11 and Alt+Enter do it.
void toggleFullscreen(SDL_Window* window);

}  // namespace plat
