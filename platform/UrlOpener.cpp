// xdg-open is started without a shell and reaped by a small detached thread, so no zombie stays
// behind and the game never waits for the browser.
#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <thread>

#include "platform/AsciiCase.h"
#include "platform/Log.h"

extern char** environ;

namespace plat {
namespace {

// A local file is opened by its type's handler; only document types are safe to hand over (a
// .desktop file or a script would be run).
bool isDocumentPath(const std::string& path) {
  static constexpr std::array<const char*, 4> kDocuments{".html", ".htm", ".txt", ".pdf"};
  const std::string ext = asciiLower(std::filesystem::path(path).extension().string());
  for (const char* d : kDocuments)
    if (ext == d) return true;
  return false;
}

}  // namespace

bool isOpenableUrl(const std::string& url) {
  auto colon = url.find(':');
  if (colon == std::string::npos || colon + 1 >= url.size()) return false;
  const std::string scheme = asciiLower(url.substr(0, colon));
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  if (scheme == "http" || scheme == "https") return url.compare(colon, 3, "://") == 0 && colon + 3 < url.size();
  if (scheme == "mailto") return true;
  // The software centre's page of an app: "appstream:" + the app's id, with or without "//".
  if (scheme == "appstream") return url.find_first_not_of('/', colon + 1) != std::string::npos;
  if (scheme == "file") {
    if (url.compare(colon, 4, ":///") != 0) return false;  // no host, absolute path
    const std::string path = url.substr(colon + 3);
    return path.find("/../") == std::string::npos && isDocumentPath(path);
  }
  return false;
}

void logRefusedUrl(const std::string& url) {
  EngineLog::write("Open URL: refused \"" + url +
                   "\" (only http, https, mailto, appstream and local document file links open)");
}

bool openUrlWithDesktop(const std::string& url) {
  if (!isOpenableUrl(url)) {
    logRefusedUrl(url);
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

std::string fileUrlOf(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(path, ec);
  const std::string text = (ec ? std::filesystem::path(path) : full.lexically_normal()).string();
  std::string out = "file://";
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace plat
