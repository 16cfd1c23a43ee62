// The temporary name carries the process id and a counter, and O_EXCL refuses a name that exists:
// two saves racing in one folder, or a temporary left by a crash, cannot share a file.
#include "platform/SafeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace plat {
namespace fs = std::filesystem;
namespace {

bool writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

void syncFolder(const std::string& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool replaceFileAtomically(const std::string& path, const std::string& text, std::string& why) {
  static std::atomic<unsigned> counter{0};
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    why = std::string("cannot create a temporary file: ") + std::strerror(errno);
    return false;
  }
  bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
  const int writeErrno = errno;
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    why = std::string("cannot write ") + temp + ": " + std::strerror(writeErrno);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    why = std::string("cannot replace ") + path + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  syncFolder(fs::path(path).parent_path().string());
  return true;
}

std::string keepFileAside(const std::string& path) {
  const fs::path file = path;
  for (int n = 1; n < 100000; ++n) {
    fs::path aside = file;
    aside += ".damaged-" + std::to_string(n);
    std::error_code ec;
    if (fs::exists(aside, ec)) continue;
    // link + unlink instead of rename: rename would silently replace a name taken meanwhile.
    if (::link(file.c_str(), aside.c_str()) == 0) {
      ::unlink(file.c_str());
      return aside.filename().string();
    }
    if (errno == EEXIST) continue;
    // Folders that refuse hard links: a plain rename, the name was free a moment ago.
    fs::rename(file, aside, ec);
    return ec ? std::string() : aside.filename().string();
  }
  return "";
}

}  // namespace plat
