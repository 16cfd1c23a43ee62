// The per-user folder. SDL_GetPrefPath is not used: with an empty XDG_DATA_HOME it answers a
// folder at the filesystem root.
#include "platform/UserFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace plat {
namespace {

bool absolutePath(const char* value) { return value && value[0] == '/'; }

std::string homeFolder() {
  const char* home = std::getenv("HOME");
  if (absolutePath(home)) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && absolutePath(pw->pw_dir)) return pw->pw_dir;
  // A shared folder such as /tmp would let any other user read or plant the progress files.
  return "";
}

std::string withoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string defaultUserFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (!absolutePath(xdg) && homeFolder().empty()) return "";
  std::string base =
      absolutePath(xdg) ? withoutTrailingSlash(xdg) : withoutTrailingSlash(homeFolder()) + "/.local/share";
  if (base == "/") base.clear();
  return base + "/pellway-tubes";
}

}  // namespace plat
