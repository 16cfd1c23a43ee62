// The engine log keeps every line for the run report and echoes it to stderr unless a test
// asked for quiet. A mutex guards it: the ad stand-in's thread may log too.
#include "platform/Log.h"

#include <cstdio>

namespace plat {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::string> lines;
  bool echo = true;
};

LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

void EngineLog::write(const std::string& line) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.lines.push_back(line);
  if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
}

std::vector<std::string> EngineLog::lines() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.lines;
}

void EngineLog::clear() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.lines.clear();
}

void EngineLog::setEcho(bool echo) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

}  // namespace plat
