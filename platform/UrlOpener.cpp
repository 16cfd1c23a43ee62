// xdg-open is started without a shell and reaped by a small detached thread, so no zombie stays
// behind and the game never waits for the browser.
#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>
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

namespace {

bool isAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Letters, digits and what percent-escaping leaves alone, plus the given extra characters; every
// "%" must start a two-digit escape. Shell and quoting characters never pass, whatever the handler.
bool onlyUrlText(std::string_view text, std::string_view extra) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
      i += 2;
      continue;
    }
    if (isAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') continue;
    if (extra.find(c) == std::string_view::npos) return false;
  }
  return true;
}

// A host name of dot-separated labels, optionally with a port.
bool isHost(std::string_view host) {
  const auto colon = host.find(':');
  if (colon != std::string_view::npos) {
    const std::string_view port = host.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    host = host.substr(0, colon);
  }
  if (host.empty() || host.front() == '.' || host.front() == '-' || host.back() == '.') return false;
  for (char c : host)
    if (!isAlnum(c) && c != '.' && c != '-') return false;
  return true;
}

bool isWebUrl(std::string_view rest) {
  if (rest.substr(0, 2) != "//") return false;
  rest.remove_prefix(2);
  const auto pathAt = rest.find_first_of("/?#");
  if (!isHost(rest.substr(0, pathAt))) return false;
  return pathAt == std::string_view::npos || onlyUrlText(rest.substr(pathAt), "/?=&#:@+,");
}

// The mail links the game makes itself: an address (feedback) or none (sharing, where the player
// picks it), then a subject and at most a body, each form-escaped (escapeUrl leaves "*" and turns
// a space into "+"). No other field: "attach", "cc" and the like would let a link do more than
// the game ever asks of it.
bool isMailUrl(std::string_view rest) {
  const auto query = rest.find('?');
  const std::string_view address = rest.substr(0, query);
  if (!address.empty()) {
    const auto at = address.find('@');
    if (at == std::string_view::npos || at == 0 || address.find('@', at + 1) != std::string_view::npos) return false;
    for (char c : address.substr(0, at))
      if (!isAlnum(c) && std::string_view(".-_+").find(c) == std::string_view::npos) return false;
    if (!isHost(address.substr(at + 1)) || address.find(':') != std::string_view::npos) return false;
    if (query == std::string_view::npos) return true;
  }
  if (query == std::string_view::npos) return false;
  std::string_view fields = rest.substr(query + 1);
  const auto amp = fields.find('&');
  const std::string_view subject = fields.substr(0, amp);
  constexpr std::string_view kSubject = "subject=";
  if (subject.substr(0, kSubject.size()) != kSubject || !onlyUrlText(subject.substr(kSubject.size()), "+*"))
    return false;
  if (amp == std::string_view::npos) return true;
  const std::string_view body = fields.substr(amp + 1);
  constexpr std::string_view kBody = "body=";
  return body.substr(0, kBody.size()) == kBody && onlyUrlText(body.substr(kBody.size()), "+*");
}

}  // namespace

bool isLevelLink(const std::string& url) {
  const std::string prefix = kLevelLinkPrefix;
  if (url.size() <= prefix.size() || url.size() > prefix.size() + 260) return false;
  if (asciiLower(url.substr(0, prefix.size())) != prefix) return false;
  for (std::size_t i = prefix.size(); i < url.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(url[i]))) return false;
  return true;
}

bool isOpenableUrl(const std::string& url) {
  auto colon = url.find(':');
  if (colon == std::string::npos || colon + 1 >= url.size()) return false;
  const std::string scheme = asciiLower(url.substr(0, colon));
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  const std::string_view rest = std::string_view(url).substr(colon + 1);
  if (scheme == "http" || scheme == "https") return isWebUrl(rest);
  if (scheme == "mailto") return isMailUrl(rest);
  // The software centre's page of an app: "appstream:" + the app's id, with or without "//".
  if (scheme == "appstream") return url.find_first_not_of('/', colon + 1) != std::string::npos;
  if (scheme == "pellway") return isLevelLink(url);
  if (scheme == "file") {
    if (url.compare(colon, 4, ":///") != 0) return false;  // no host, absolute path
    const std::string path = url.substr(colon + 3);
    return path.find("/../") == std::string::npos && isDocumentPath(path) && onlyUrlText(path, "/");
  }
  return false;
}

void logRefusedUrl(const std::string& url) {
  EngineLog::write("Open URL: refused \"" + url +
                   "\" (only http, https, mailto, appstream, local document file and level links open)");
}

bool openUrlWithDesktop(const std::string& url) {
  if (!isOpenableUrl(url)) {
    logRefusedUrl(url);
    return false;
  }
#ifdef __EMSCRIPTEN__
  // A page has no programs to start; its backend opens URLs in a tab of its own.
  EngineLog::write("Open URL: no desktop to open " + url);
  return false;
#else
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
#endif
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
