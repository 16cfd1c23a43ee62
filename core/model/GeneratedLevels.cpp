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

namespace {
// The played pack names of the generated kinds: a pack's name or a level's content id follows.
constexpr std::string_view kEndlessPrefix = "endless_";
constexpr std::string_view kFriendPrefix = "friend_";

std::string prefixed(std::string_view prefix, const std::string& rest) {
  std::string name(prefix);
  name += rest;
  return name;
}

std::string afterPrefix(std::string_view prefix, const std::string& playedPack) {
  return playedPack.rfind(prefix, 0) == 0 ? playedPack.substr(prefix.size()) : std::string();
}
}  // namespace

std::string endlessPack(const std::string& pack) { return prefixed(kEndlessPrefix, pack); }
std::string endlessBase(const std::string& playedPack) { return afterPrefix(kEndlessPrefix, playedPack); }
std::string friendPack(const std::string& contentId) { return prefixed(kFriendPrefix, contentId); }
std::string friendId(const std::string& playedPack) { return afterPrefix(kFriendPrefix, playedPack); }

void put(const std::string& pack, int number, LevelData level) { held() = {pack, number, std::move(level)}; }

std::optional<LevelData> find(const std::string& pack, int number) {
  const Held& h = held();
  if (!h.level || h.pack != pack || h.number != number) return std::nullopt;
  return h.level;
}

}  // namespace generated
