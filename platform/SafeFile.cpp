// The temporary name carries the process id and a counter, and O_EXCL refuses a name that exists:
// two saves racing in one folder, or a temporary left by a crash, cannot share a file.
#include "platform/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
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

bool fail(std::string* why, const std::string& what) {
  if (why) *why = what + ": " + std::strerror(errno);
  return false;
}

// Writes, optionally syncs, and closes; the close is checked too, as some file systems report a
// full disk only there.
bool finish(int fd, const std::string& text, bool sync, const std::string& path, std::string* why) {
  if (!writeAll(fd, text)) {
    const int err = errno;
    ::close(fd);
    errno = err;
    return fail(why, "cannot write " + path);
  }
  if (sync && ::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    errno = err;
    return fail(why, "cannot sync " + path);
  }
  if (::close(fd) != 0) return fail(why, "cannot close " + path);
  return true;
}

}  // namespace

bool makePrivateFolder(const std::string& dir, std::string* why) {
  if (dir.empty()) {
    if (why) *why = "no folder given";
    return false;
  }
  std::error_code ec;
  const std::filesystem::path p(dir);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return fail(why, "cannot create folder " + dir);
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return fail(why, "cannot reach folder " + dir);
  if (!S_ISDIR(st.st_mode)) {
    if (why) *why = dir + " is not a folder";
    return false;
  }
  return true;
}

bool writeNewFile(const std::string& path, const std::string& text, std::string* why) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(path.c_str(), kFlags, 0600);
  if (fd < 0 && errno == EEXIST) {
    // unlink removes a symlink itself, never what it points at.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return fail(why, "cannot remove stale " + path);
    fd = ::open(path.c_str(), kFlags, 0600);
  }
  if (fd < 0) return fail(why, "cannot create " + path);
  if (!finish(fd, text, true, path, why)) {
    ::unlink(path.c_str());
    return false;
  }
  return true;
}

bool writeWholeFile(const std::string& path, const std::string& text, std::string* why) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(why, "cannot open " + path);
  // Synced when it is a file, so a disk that fills late still fails here; a device such as
  // /dev/null cannot be synced and needs not be.
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  return finish(fd, text, regular, path, why);
}

bool syncFolder(const std::string& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}


bool replaceFileAtomically(const std::string& path, const std::string& text, std::string& why) {
  static std::atomic<unsigned> counter{0};
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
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
