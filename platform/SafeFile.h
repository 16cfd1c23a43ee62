// Writing the user's files: whole-file replacement and keeping damaged files aside, shared by the
// preferences file and the data folder (editor levels), so a crash at any moment leaves either the
// old file or the new one and a file the game could not read is never written over. Every write is
// checked through the final close, and files are created exclusively, never through a link.
#pragma once
#include <string>

namespace plat {

// Writes text to a temporary file (mode 0600) in path's folder that is created exclusively (a stale or foreign
// file of that name is never reused), syncs it, renames it over path and syncs the folder. On
// failure the temporary file is removed, path is untouched, and why tells the reason.
bool replaceFileAtomically(const std::string& path, const std::string& text, std::string& why);

// Creates dir (and its missing parents) with the new folder private to the user (mode 0700).
bool makePrivateFolder(const std::string& dir, std::string* why = nullptr);

// Writes text, synced, to a temporary file of this writer's own beside path (mode 0600):
// "<path>.tmp-<pid>-<n>", created exclusively, so whatever already holds a name (another writer's
// file, a folder, a FIFO, a link) is passed over for the next n and never written through or
// removed. Answers the temporary's path, or "" (with why) when none could be made or written;
// a half-written temporary is removed.
std::string writeTemporaryBeside(const std::string& path, const std::string& text, std::string& why);

// Whether name has the shape of writeTemporaryBeside's temporaries ("x.tmp-<pid>-<n>"); the pid
// is put in *pid.
bool temporaryName(const std::string& name, long long* pid = nullptr);

// Removes from dir the temporaries that writers of ours killed mid-save left behind: only names
// of temporaryName's shape (and the older single name "prefs.json.tmp"), only regular files (a
// link at such a name is left where it is, never followed), and only where the writer is gone or
// the file is over a minute old, so a save running in another copy of the game this moment keeps
// its file.
// Answers how many were removed.
int removeStaleTemporaries(const std::string& dir);

// An advisory lock (flock) on a lock file of its own in a folder, never on the data it guards, held
// while the object lives. Waits up to waitMs for another holder, and past that (up to 20 s) while
// the holder, whose pid the lock file keeps, is another process still running or waiting on the
// disk, not stopped; a waitMs of 0 tries once. held() is false when the file could not be opened
// or the wait ran out, and the caller decides whether to go on without it.
class FolderLock {
 public:
  FolderLock(const std::string& lockPath, int waitMs);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

// Writes text to path, creating or truncating it (a file the user named on the command line).
// Checked through the final close, so a full disk is a failure and not a short file.
bool writeWholeFile(const std::string& path, const std::string& text, std::string* why = nullptr);

// fsync of a folder, so a rename inside it survives a power cut.
bool syncFolder(const std::string& dir);

// Moves path to "<path>.damaged-<n>" with the first n not yet taken, never replacing a file; the
// new file name (without folder) or "" when it could not be moved.
std::string keepFileAside(const std::string& path);

}  // namespace plat
