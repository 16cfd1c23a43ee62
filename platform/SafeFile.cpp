// The temporary name carries the process id and a counter, and O_EXCL refuses a name that exists:
// two saves racing in one folder, or a temporary left by a crash, cannot share a file, and nothing
// planted at a name can stop a save or be written through.
#include "platform/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <vector>

namespace plat {
namespace fs = std::filesystem;
namespace {

// Names tried before a save gives up: each taken one is something planted or left at our own
// pid's names, which only a hostile folder holds in such numbers.
constexpr int kTemporaryAttempts = 1000;
// A temporary lives for the milliseconds of one save; one older than this is a killed writer's,
// even where its pid has been given to another process since.
constexpr std::time_t kTemporaryLifeSeconds = 60;
constexpr int kLockPollMs = 5;
// How long a save waits for a holder that is still at work (a sync on a disk busy with other
// writes has taken over two seconds) before it goes on without the lock all the same.
constexpr int kLongestWorkingHolderMs = 20000;

// Whether the process whose pid the lock file holds is another one that is running or waiting on
// the disk, rather than gone, stopped (a copy paused in a terminal or a debugger) or this one.
// Without /proc (or a pid to read) nobody is known to be at work.
bool holderAtWork(int fd) {
  char text[24] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return false;
  const long long pid = std::atoll(text);
  if (pid <= 0 || pid > std::numeric_limits<pid_t>::max() || pid == ::getpid()) return false;
  std::string stat = "/proc/";
  stat += std::to_string(pid);
  stat += "/stat";
  const int sfd = ::open(stat.c_str(), O_RDONLY | O_CLOEXEC);
  if (sfd < 0) return false;
  char buf[512] = {};
  const ssize_t got = ::read(sfd, buf, sizeof buf - 1);
  ::close(sfd);
  if (got <= 0) return false;
  // "pid (name) S ...": the state follows the last ')', as the name may hold one.
  const char* end = std::strrchr(buf, ')');
  if (!end || end[1] != ' ' || end[2] == '\0') return false;
  const char state = end[2];
  return state != 'T' && state != 't' && state != 'Z' && state != 'X';
}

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

std::string writeTemporaryBeside(const std::string& path, const std::string& text, std::string& why) {
  // One counter for the process, so two saves of one file in a row never meet either.
  static std::atomic<unsigned> counter{0};
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  const std::string stem = path + ".tmp-" + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    const std::string temp = stem + std::to_string(counter++);
    const int fd = ::open(temp.c_str(), kFlags, 0600);
    if (fd < 0) {
      // EEXIST is any object at all at the name, links included: take the next one.
      if (errno == EEXIST) continue;
      fail(&why, "cannot create " + temp);
      return "";
    }
    if (!finish(fd, text, true, temp, &why)) {
      ::unlink(temp.c_str());
      return "";
    }
    return temp;
  }
  why = "cannot create a temporary beside " + path + ": " + std::to_string(kTemporaryAttempts) + " names taken";
  return "";
}

bool temporaryName(const std::string& name, long long* pid) {
  // "<stem>.tmp-<digits>-<digits>", the stem not empty.
  const auto dash = name.rfind('-');
  if (dash == std::string::npos || dash + 1 == name.size()) return false;
  const auto mark = name.rfind(".tmp-", dash);
  if (mark == std::string::npos || mark == 0 || mark + 5 >= dash) return false;
  auto digits = [&](std::size_t from, std::size_t to) {
    if (to - from > 18) return false;
    for (std::size_t i = from; i < to; ++i)
      if (name[i] < '0' || name[i] > '9') return false;
    return true;
  };
  if (!digits(mark + 5, dash) || !digits(dash + 1, name.size())) return false;
  if (pid) *pid = std::stoll(name.substr(mark + 5, dash - mark - 5));
  return true;
}

int removeStaleTemporaries(const std::string& dir) {
  if (dir.empty()) return 0;
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return 0;
  DIR* d = ::fdopendir(dfd);
  if (!d) {
    ::close(dfd);
    return 0;
  }
  const std::time_t now = std::time(nullptr);
  std::vector<std::string> stale;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    long long pid = 0;
    const bool ours = temporaryName(name, &pid);
    if (!ours && name != "prefs.json.tmp") continue;
    struct stat st {};
    // fstatat without following: a link at the name is not a file of ours, whatever it points at.
    if (::fstatat(dfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    const bool old = now - st.st_mtime > kTemporaryLifeSeconds;
    // kill(pid, 0) answers whether such a process exists (EPERM: it does, another user's); a
    // number past pid_t is no process.
    const bool writerGone = ours && (pid <= 0 || pid > std::numeric_limits<pid_t>::max() ||
                                     (pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH));
    if (old || writerGone) stale.push_back(name);
  }
  int removed = 0;
  for (const auto& name : stale)
    if (::unlinkat(dfd, name.c_str(), 0) == 0) ++removed;
  ::closedir(d);
  return removed;
}

FolderLock::FolderLock(const std::string& lockPath, int waitMs) {
  // O_NONBLOCK: a FIFO planted at the name must not hang the open. A lock file that cannot be
  // written (a read-only folder) can still be locked through a read-only descriptor.
  constexpr int kFlags = O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
  fd_ = ::open(lockPath.c_str(), O_RDWR | kFlags, 0600);
  if (fd_ < 0) fd_ = ::open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) return;
  // Polled rather than blocking, so a copy stopped while it holds the lock delays a save by the
  // wait and no more; one still at work is waited for longer, as going on without the lock then
  // lets its save, a moment later, replace this one.
  for (int waited = 0;; waited += kLockPollMs) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      held_ = true;
      // The holder's pid, for those who wait. Not checked: a lock file that cannot be written
      // only means waiters do not wait past their time.
      const std::string pid = std::to_string(::getpid()) + "\n";
      if (::pwrite(fd_, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size()))
        (void)!::ftruncate(fd_, static_cast<off_t>(pid.size()));
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) return;
    if (waited >= waitMs && (waitMs == 0 || waited >= kLongestWorkingHolderMs || !holderAtWork(fd_))) return;
    ::usleep(kLockPollMs * 1000);
  }
}

FolderLock::~FolderLock() {
  // Closing the descriptor releases the lock.
  if (fd_ >= 0) ::close(fd_);
}

bool replaceFileAtomically(const std::string& path, const std::string& text, std::string& why) {
  const std::string temp = writeTemporaryBeside(path, text, why);
  if (temp.empty()) return false;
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
