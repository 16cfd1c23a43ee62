// Opening a URL with the desktop's handler. Only web and mail links are let through: a URL comes
// from settings and level text, and xdg-open would happily run a "file:" or custom-scheme handler.
#pragma once
#include <string>

namespace plat {

// http:, https: or mailto: (any letter case), with something after the scheme and no control
// characters or spaces.
bool isOpenableUrl(const std::string& url);
// Starts `xdg-open URL` with posix_spawnp: no shell, the URL is one argument. False when the URL
// is refused or the program could not be started (one engine log line either way).
bool openUrlWithDesktop(const std::string& url);

}  // namespace plat
