// Image files decoded ahead of their first draw on worker threads, so the frame that first shows
// an image takes its pixels ready (or waits only for the rest of the decode) instead of decoding
// it then. Only plain memory crosses threads: file names in, RGBA rows out; SDL stays on the
// caller's thread. Where no thread can be made (a page without shared memory) nothing is decoded
// ahead and every image is decoded when it is taken, as before.
#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/Types.h"
#include "platform/sdl/SdlImages.h"

namespace plat {

class DecodeAhead {
 public:
  DecodeAhead() = default;
  ~DecodeAhead();
  DecodeAhead(const DecodeAhead&) = delete;
  DecodeAhead& operator=(const DecodeAhead&) = delete;

  // Starts decoding file for id unless it is already asked for, then halving it while the half
  // still holds needW x needH (at most maxHalvings times), as the first draw would. stamp: the
  // caller's clock (frames) for forgetOlderThan.
  void request(TextureId id, const std::string& file, long long stamp, double needW = 0, double needH = 0,
               int maxHalvings = 0);
  // The decoded image of id's file: the one decoded ahead (waiting for the worker if it is at it;
  // perhaps halved already), else decoded here and now at full size. False with why when the file
  // cannot be decoded.
  bool take(TextureId id, const std::string& file, RgbaImage& out, std::string& why);
  // Forgets id's request; pixels decoded for it are freed.
  void drop(TextureId id);
  // Frees images asked for before stamp and still not taken: a screen that was left before it
  // showed them keeps no pixels.
  void forgetOlderThan(long long stamp);
  // Pixels held decoded and not yet taken.
  std::size_t heldPixels() const;
  // Whether requests are decoded on a worker at all.
  bool ahead();

 private:
  struct Job {
    std::string file;
    long long stamp = 0;
    double needW = 0, needH = 0;
    int maxHalvings = 0;
    enum class State { Queued, Decoding, Done } state = State::Queued;
    bool ok = false;
    RgbaImage image;
    std::string why;
  };
  void work();
  bool startWorker();  // under lock_

  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::unordered_map<TextureId, Job> jobs_;
  std::deque<TextureId> queue_;
  std::vector<std::thread> workers_;
  bool tried_ = false, noWorker_ = false, stopping_ = false;
};

}  // namespace plat
