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
// Also the game's own link to a friend's level (isLevelLink), which the installed game opens.
bool isOpenableUrl(const std::string& url);
// Exactly "pellway://level#" (scheme in any case) and then 1 to 260 letters and digits: the form
// the desktop entry hands the game for a clicked link, and nothing else of that scheme.
bool isLevelLink(const std::string& url);
inline constexpr const char* kLevelLinkPrefix = "pellway://level#";
// Starts `xdg-open URL` with posix_spawnp: no shell, the URL is one argument. False when the URL
// is refused or the program could not be started (one engine log line either way).
bool openUrlWithDesktop(const std::string& url);
// One engine log line naming a refused URL; shared by every backend's road to the opener.
void logRefusedUrl(const std::string& url);
// "file://" + the absolute form of path, each byte outside letters, digits and "/-._~"
// percent-escaped, so a folder with blanks still makes one URL.
std::string fileUrlOf(const std::string& path);

}  // namespace plat
