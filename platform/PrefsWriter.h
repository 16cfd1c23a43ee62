// The preferences' saves on a thread of their own, so the disk's pace never holds a frame: a save
// ends with fsyncs, and on a busy disk one took over a second. The game's thread hands over a
// save (what changed, and its whole view of the store) and goes on; the writer writes the latest.
// A save handed over while another is being written waits for it, and every save handed over
// meanwhile is folded into that one, later values over earlier ones, so a burst of saves is one
// write. A save that failed is kept, with later ones folded into it, until the next save or a
// retry asks for it again, so a full disk is not written to in a loop. What the writer does not
// know: the run's values, which stay on the game's thread.
#pragma once
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/FilePreferences.h"

namespace plat {

class PrefsWriter {
 public:
  struct Job {
    FilePreferences::Changes changes;
    std::map<std::string, PrefValue> mine;  // the run's whole view: the base where the file cannot be read
    long long generation = 0;               // grows with each save handed over
    bool underLock = false;                 // the caller holds the folder's save lock for it
  };
  // The later save's changes on the earlier's (a reset in the later one drops the earlier's).
  static Job folded(Job earlier, Job later);

  // write: one save to disk, true when it got there; called on the writer's thread only.
  explicit PrefsWriter(std::function<bool(const Job&)> write);
  // Writes what is handed over and not failed, then ends the thread.
  ~PrefsWriter();
  PrefsWriter(const PrefsWriter&) = delete;
  PrefsWriter& operator=(const PrefsWriter&) = delete;

  // False where no thread could be made (then nothing else may be called).
  bool running() const { return thread_.joinable(); }
  void post(Job job);
  // A failed save is tried again.
  void retry();
  // Returns once nothing handed over waits or is being written (a failed save kept counts as done).
  void settle();
  // The newest generation that reached disk, and whether the last write failed.
  long long written() const;
  bool failing() const;

 private:
  void run();

  std::function<bool(const Job&)> write_;
  mutable std::mutex lock_;
  std::condition_variable wake_, done_;
  std::optional<Job> queued_;
  bool held_ = false;  // queued_ failed and waits for a save or a retry
  bool writing_ = false, stopping_ = false, failing_ = false;
  long long written_ = 0;
  std::thread thread_;  // last: started once everything it reads is made
};

}  // namespace plat
