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

std::string endlessPack(const std::string& pack) { return "endless_" + pack; }

std::string endlessBase(const std::string& playedPack) {
  const std::string prefix = "endless_";
  return playedPack.rfind(prefix, 0) == 0 ? playedPack.substr(prefix.size()) : std::string();
}

namespace {
constexpr std::string_view kFriendPrefix = "friend_";
}  // namespace

std::string friendPack(const std::string& contentId) { return std::string(kFriendPrefix) + contentId; }

std::string friendId(const std::string& playedPack) {
  return playedPack.rfind(kFriendPrefix, 0) == 0 ? playedPack.substr(kFriendPrefix.size()) : std::string();
}

void put(const std::string& pack, int number, LevelData level) { held() = {pack, number, std::move(level)}; }

std::optional<LevelData> find(const std::string& pack, int number) {
  const Held& h = held();
  if (!h.level || h.pack != pack || h.number != number) return std::nullopt;
  return h.level;
}

}  // namespace generated
