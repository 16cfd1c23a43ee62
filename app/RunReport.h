// What a run leaves behind for tests: the scene it ended in, frames run, every preference, how
// often each game event was raised, every call the game made on a recording audio device (with
// the frame it came in, so what was heard can be mixed again from the clips), and the engine log.
// Counting starts when the report is made.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace eng {
class World;
}

class RunReport {
 public:
  RunReport();  // subscribes to the game events
  ~RunReport();
  RunReport(const RunReport&) = delete;
  RunReport& operator=(const RunReport&) = delete;

  const std::map<std::string, int>& eventCounts() const { return counts_; }
  // Takes the device's calls not seen yet, as made during the given frame (counted from 1).
  void noteAudio(long long frame, const std::vector<plat::AudioCall>& calls);
  // The report as one JSON object.
  std::string toJson(eng::World& world) const;
  bool write(const std::string& file, eng::World& world) const;

 private:
  std::map<std::string, int> counts_;
  struct HeardCall {
    long long frame;
    plat::AudioCall call;
  };
  std::vector<HeardCall> audio_;
  std::size_t audioSeen_ = 0;
};
