// The two logs: DDebug discards by design (the game's chatter costs nothing in a release), and
// eng::engineLog writes to the platform's engine log, for the few messages that must survive.
#pragma once
#include <string>

struct DDebug {
  static void Log(const std::string&) {}
  static void LogWarning(const std::string&) {}
  static void LogError(const std::string&) {}
  static void LogException(const std::string&) {}
};

namespace eng {
void engineLog(const std::string& line);
}  // namespace eng
