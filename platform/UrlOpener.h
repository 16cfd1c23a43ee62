// Opening a URL with the desktop's handler. Only web pages, mail links, the software centre's
// app pages and local documents are let through: xdg-open would happily hand any custom scheme,
// or a local program, to whatever claims it.
#pragma once
#include <string>

namespace plat {

// http:// or https:// with a plain host name (and port) and a path of URL-safe characters; a
// mailto: link as the game makes them (one address and at most a percent-escaped subject);
// appstream: (an app id after the scheme); or file: (an absolute "file:///" path to a document:
// .html, .htm, .txt or .pdf). Scheme in any letter case; spaces, control, quoting and shell
// characters never pass.
bool isOpenableUrl(const std::string& url);
// Starts `xdg-open URL` with posix_spawnp: no shell, the URL is one argument. False when the URL
// is refused or the program could not be started (one engine log line either way).
bool openUrlWithDesktop(const std::string& url);
// One engine log line naming a refused URL; shared by every backend's road to the opener.
void logRefusedUrl(const std::string& url);
// "file://" + the absolute form of path, each byte outside letters, digits and "/-._~"
// percent-escaped, so a folder with blanks still makes one URL.
std::string fileUrlOf(const std::string& path);

}  // namespace plat
