#include "core/model/GeneratedLevels.h"

namespace generated {

namespace {
// One level is held at a time: the puzzle scene plays one level, and an old day is never wanted.
struct Held {
  std::string pack;
  int number = 0;
  std::optional<LevelData> level;
};
Held& held() {
  static Held h;
  return h;
}
}  // namespace

void put(const std::string& pack, int number, LevelData level) { held() = {pack, number, std::move(level)}; }

std::optional<LevelData> find(const std::string& pack, int number) {
  const Held& h = held();
  if (!h.level || h.pack != pack || h.number != number) return std::nullopt;
  return h.level;
}

}  // namespace generated
