// xdg-open is started without a shell and reaped by a small detached thread, so no zombie stays
// behind and the game never waits for the browser.
#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "platform/AsciiCase.h"
#include "platform/Log.h"

extern char** environ;

namespace plat {

bool isOpenableUrl(const std::string& url) {
  auto colon = url.find(':');
  if (colon == std::string::npos || colon + 1 >= url.size()) return false;
  const std::string scheme = asciiLower(url.substr(0, colon));
  if (scheme != "http" && scheme != "https" && scheme != "mailto") return false;
  if (scheme != "mailto" && url.compare(colon, 3, "://") != 0) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}

bool openUrlWithDesktop(const std::string& url) {
  if (!isOpenableUrl(url)) {
    EngineLog::write("Open URL: refused \"" + url + "\" (only http, https and mailto links open)");
    return false;
  }
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  const int err = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (err != 0) {
    EngineLog::write("Open URL: cannot start xdg-open for " + url);
    return false;
  }
  EngineLog::write("Open URL: " + url);
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace plat
