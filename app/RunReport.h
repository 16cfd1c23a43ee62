// What a run leaves behind for tests: the scene it ended in, frames run, every preference, how
// often each game event was raised, and the engine log. Counting starts when the report is made.
#pragma once
#include <map>
#include <string>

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
  // The report as one JSON object.
  std::string toJson(eng::World& world) const;
  bool write(const std::string& file, eng::World& world) const;

 private:
  std::map<std::string, int> counts_;
};
