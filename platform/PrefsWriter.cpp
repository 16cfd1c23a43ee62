/*
 * Keeps at most one waiting save in a slot that post fills and one worker thread empties, a single
 * mutex guarding the slot and its flags. The worker takes the job out, writes it with the mutex
 * released, and puts it back as held when the write fails. settle waits on those same flags.
 */
#include "platform/PrefsWriter.h"

#include <algorithm>
#include <system_error>

namespace plat {

// Merges only the changes; mine, generation and underLock stay the later job's. Earlier {a=1, b=2}
// under later {b=3} gives {a=1, b=3}, and an earlier reset carries over.
PrefsWriter::Job PrefsWriter::folded(Job earlier, Job later) {
  if (!later.changes.cleared) {
    for (auto& entry : later.changes.keys) earlier.changes.keys[entry.first] = std::move(entry.second);
    later.changes.keys = std::move(earlier.changes.keys);
    later.changes.cleared = earlier.changes.cleared;
  }
  return later;
}

PrefsWriter::PrefsWriter(std::function<bool(const Job&)> write) : write_(std::move(write)) {
  try {
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error&) {
    // No threads here (a page built without them): the caller writes on its own thread.
  }
}

PrefsWriter::~PrefsWriter() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> g(lock_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void PrefsWriter::post(Job job) {
  {
    std::lock_guard<std::mutex> g(lock_);
    queued_ = queued_ ? folded(std::move(*queued_), std::move(job)) : std::move(job);
    held_ = false;
  }
  wake_.notify_all();
}

void PrefsWriter::retry() {
  {
    std::lock_guard<std::mutex> g(lock_);
    held_ = false;
  }
  wake_.notify_all();
}

void PrefsWriter::settle() {
  std::unique_lock<std::mutex> g(lock_);
  // A held job must pass here, or a full disk would block the caller until another post or retry.
  done_.wait(g, [this] { return !writing_ && (!queued_ || held_); });
}

long long PrefsWriter::written() const {
  std::lock_guard<std::mutex> g(lock_);
  return written_;
}

bool PrefsWriter::failing() const {
  std::lock_guard<std::mutex> g(lock_);
  return failing_;
}

void PrefsWriter::run() {
  std::unique_lock<std::mutex> g(lock_);
  for (;;) {
    wake_.wait(g, [this] { return stopping_ || (queued_ && !held_); });
    // A queued job is still written while stopping; a held one is dropped without another try.
    if (!queued_ || held_) return;  // stopping, and nothing left that may be written
    Job job = std::move(*queued_);
    queued_.reset();
    // Set before unlocking: the slot is already empty, so settle would otherwise return mid-write.
    writing_ = true;
    g.unlock();
    const bool ok = write_(job);
    g.lock();
    writing_ = false;
    failing_ = !ok;
    if (ok) {
      written_ = std::max(written_, job.generation);
    } else {
      // Kept for the next try, under whatever was handed over while it was written.
      queued_ = queued_ ? folded(std::move(job), std::move(*queued_)) : std::move(job);
      held_ = true;
    }
    done_.notify_all();
  }
}

}  // namespace plat
