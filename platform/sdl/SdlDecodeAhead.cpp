/*
 * Decodes PNG images on background threads so that their pixels are ready when asked for. A
 * request queues a job under its texture id, a worker decodes and shrinks it, and take() hands the
 * result over, decoding on the calling thread if no usable job exists. One mutex guards the jobs
 * and the queue, and is released while a worker decodes.
 */
#include "platform/sdl/SdlDecodeAhead.h"

#include <algorithm>
#include <system_error>

namespace plat {

DecodeAhead::~DecodeAhead() {
  {
    // Set under the lock, so a worker about to wait cannot miss it. Queued jobs are abandoned, but
    // a decode under way finishes before the join.
    std::lock_guard<std::mutex> g(lock_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& w : workers_) w.join();
}

// Call with lock_ held. Threads are started once: 2 cores give one worker, 8 give three, an
// unknown count (0) gives one. If a later thread fails to start, the earlier ones carry on.
bool DecodeAhead::startWorker() {
  if (!tried_) {
    tried_ = true;
    // A screen's first picture waits for the slowest of its images: beside the game's own thread,
    // up to three decode at once where the cores are there.
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u);
    try {
      for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      noWorker_ = workers_.empty();
    }
  }
  return !noWorker_;
}

bool DecodeAhead::ahead() {
  std::lock_guard<std::mutex> g(lock_);
  return startWorker();
}

void DecodeAhead::request(TextureId id, const std::string& file, long long stamp, double needW, double needH,
                          int maxHalvings) {
  {
    std::lock_guard<std::mutex> g(lock_);
    // An id already present keeps its first file, stamp and sizes.
    if (jobs_.count(id) || !startWorker()) return;
    Job& job = jobs_[id];
    job.file = file;
    job.stamp = stamp;
    job.needW = needW;
    job.needH = needH;
    job.maxHalvings = maxHalvings;
    queue_.push_back(id);
  }
  // Workers and take() wait on the same condition, so waking just one could wake the wrong one.
  changed_.notify_all();
}

void DecodeAhead::work() {
  std::unique_lock<std::mutex> g(lock_);
  for (;;) {
    changed_.wait(g, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    const TextureId id = queue_.front();
    queue_.pop_front();
    auto it = jobs_.find(id);
    // Erasing a job leaves its id in the queue; such leftovers are skipped here.
    if (it == jobs_.end() || it->second.state != Job::State::Queued) continue;
    it->second.state = Job::State::Decoding;
    // Copied because the job may be erased while the lock is released.
    const std::string file = it->second.file;
    const double needW = it->second.needW, needH = it->second.needH;
    const int halvings = it->second.maxHalvings;
    g.unlock();
    RgbaImage image;
    std::string why;
    const bool ok = decodePng(file, image, why);
    if (ok) halveWhileLarger(image, needW, needH, halvings);
    g.lock();
    // The request may have been dropped meanwhile; the pixels then go with this scope.
    it = jobs_.find(id);
    if (it != jobs_.end() && it->second.state == Job::State::Decoding) {
      it->second.state = Job::State::Done;
      it->second.ok = ok;
      it->second.image = std::move(image);
      it->second.why = std::move(why);
    }
    changed_.notify_all();
  }
}

bool DecodeAhead::take(TextureId id, const std::string& file, RgbaImage& out, std::string& why) {
  std::unique_lock<std::mutex> g(lock_);
  auto it = jobs_.find(id);
  if (it != jobs_.end() && it->second.file == file) {
    // Still queued: decoding it here is sooner than waiting for its turn.
    if (it->second.state != Job::State::Queued) {
      changed_.wait(g, [&] {
        auto now = jobs_.find(id);
        return now == jobs_.end() || now->second.state == Job::State::Done;
      });
      it = jobs_.find(id);
      if (it != jobs_.end()) {
        Job done = std::move(it->second);
        jobs_.erase(it);
        g.unlock();
        out = std::move(done.image);
        why = std::move(done.why);
        return done.ok;
      }
    } else {
      jobs_.erase(it);
    }
  }
  g.unlock();
  // Unlike a worker's result, this image is not halved.
  return decodePng(file, out, why);
}

void DecodeAhead::drop(TextureId id) {
  std::lock_guard<std::mutex> g(lock_);
  jobs_.erase(id);
}

void DecodeAhead::forgetOlderThan(long long stamp) {
  std::lock_guard<std::mutex> g(lock_);
  for (auto it = jobs_.begin(); it != jobs_.end();) {
    // A job being decoded stays, whatever its stamp.
    if (it->second.stamp < stamp && it->second.state != Job::State::Decoding)
      it = jobs_.erase(it);
    else
      ++it;
  }
}

std::size_t DecodeAhead::heldPixels() const {
  std::lock_guard<std::mutex> g(lock_);
  std::size_t n = 0;
  // Jobs not yet done count as zero.
  for (const auto& [id, job] : jobs_) n += job.image.pixels.size() / 4;
  return n;
}

}  // namespace plat
