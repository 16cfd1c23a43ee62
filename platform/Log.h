// The engine's diagnostic log: the few messages the game must leave behind go here.
// Lines are echoed to stderr and kept in memory so a headless run can report them.
#pragma once
#include <mutex>
#include <string>
#include <vector>

namespace plat {

class EngineLog {
 public:
  static void write(const std::string& line);
  static std::vector<std::string> lines();
  static void clear();
  // Off by default in tests that expect a quiet stderr; lines are still kept.
  static void setEcho(bool echo);
};

}  // namespace plat
