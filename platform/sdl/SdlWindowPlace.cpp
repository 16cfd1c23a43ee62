#include "platform/sdl/SdlWindowPlace.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/SafeFile.h"
#include "platform/TextFile.h"

namespace plat {

namespace {

constexpr const char* kFile = "/window.json";
// Smaller than this no screen of the game can be read, so a stored size under it is damage.
constexpr int kSmallest = 120;
// What must show of the window: enough of its top to grab and move it.
constexpr int kGrabbable = 48;

}  // namespace

std::string windowPlacePath(const std::string& userDir) { return userDir + kFile; }

std::optional<WindowPlace> loadWindowPlace(const std::string& userDir) {
  const auto text = readTextFile(userDir + kFile);
  if (!text) return std::nullopt;
  const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  auto integer = [&](const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    const long long v = it->get<long long>();
    if (v < -100000 || v > 100000) return false;
    out = static_cast<int>(v);
    return true;
  };
  WindowPlace p;
  if (!integer("x", p.x) || !integer("y", p.y) || !integer("width", p.width) || !integer("height", p.height))
    return std::nullopt;
  if (p.width < kSmallest || p.height < kSmallest) return std::nullopt;
  if (auto it = j.find("fullscreen"); it != j.end() && it->is_boolean()) p.fullscreen = it->get<bool>();
  return p;
}

bool saveWindowPlace(const std::string& userDir, const WindowPlace& p) {
  const nlohmann::json j = {
      {"x", p.x}, {"y", p.y}, {"width", p.width}, {"height", p.height}, {"fullscreen", p.fullscreen}};
  std::string why;
  if (makePrivateFolder(userDir, &why) && replaceFileAtomically(userDir + kFile, j.dump(2) + "\n", why)) return true;
  EngineLog::write("Window: cannot keep its place: " + why);
  return false;
}

bool screensCanGive(const WindowPlace& p) {
  const int displays = SDL_GetNumVideoDisplays();
  bool grabbable = false;
  SDL_Rect all{};
  for (int i = 0; i < displays; ++i) {
    SDL_Rect d{};
    if (SDL_GetDisplayBounds(i, &d) != 0) continue;
    SDL_UnionRect(&all, &d, &all);
    // In long long: the stored numbers are bounded, but a display's bounds are the system's.
    const long long left = std::max<long long>(p.x, d.x),
                    right = std::min<long long>(p.x + 0LL + p.width, d.x + 0LL + d.w);
    const long long top = std::max<long long>(p.y, d.y),
                    bottom = std::min<long long>(p.y + 0LL + kGrabbable, d.y + 0LL + d.h);
    if (right - left >= kGrabbable && bottom - top >= kGrabbable / 2) grabbable = true;
  }
  return grabbable && p.width <= all.w && p.height <= all.h;
}

void toggleFullscreen(SDL_Window* window) {
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  // The desktop's own resolution: no mode switch, and the game lays itself out for the new size.
  if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    EngineLog::write(std::string("Window: cannot change full screen: ") + SDL_GetError());
}

}  // namespace plat
