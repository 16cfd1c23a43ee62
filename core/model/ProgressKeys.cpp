/*
 * Spells the preference keys by joining strings; nothing here reads or writes the store. Star and
 * unlock keys share one level part, while the other families join their pieces directly. A changed
 * spelling would leave progress saved under the old one unfound.
 */
#include "core/model/ProgressKeys.h"

#include <algorithm>

#include "core/model/Constants.h"
#include "platform/AsciiCase.h"

namespace progress {

namespace {
// "Level" + pack + level number, with the separator that keeps a trailing digit of the pack name
// apart from the number.
std::string levelPart(const std::string& pack, int level) {
  // The empty check must come first, since back() on an empty string is undefined.
  const bool endsInDigit = !pack.empty() && pack.back() >= '0' && pack.back() <= '9';
  return "Level" + pack + (endsInDigit ? "_" : "") + std::to_string(level);
}
}  // namespace

std::string starKey(const std::string& pack, int level) { return levelPart(pack, level); }

std::string unlockKey(const std::string& pack, int level) {
  // The pack is lower-cased here but not in starKey: "Easy" 2 gives "Leveleasy2unlocked" here and
  // "LevelEasy2" there.
  return levelPart(plat::asciiLower(pack), level) + "unlocked";
}

std::string indexCompletedKey(int index, int level) {
  return std::to_string(index) + "Completed" + std::to_string(level);
}

std::string completedKey(const std::string& pack, int level) {
  // The word between pack and number already separates them, so "extra2" 1 needs no underscore:
  // "extra2Completed1".
  return plat::asciiLower(pack) + "Completed" + std::to_string(level);
}

std::string dailyStarKey(long long day) { return "DailyStars_" + std::to_string(day); }
std::string friendStarKey(const std::string& contentId) { return "FriendStars_" + contentId; }

std::string endlessStarKey(const std::string& pack, int number) {
  return "EndlessStars_" + pack + "_" + std::to_string(number);
}

std::string endlessMadeKey(const std::string& pack) { return "EndlessMade_" + pack; }

std::string endlessOpenKey(const std::string& pack) { return "EndlessOpen_" + pack; }

std::string highestWonKey(const std::string& pack) { return "onesignal" + pack; }

int packIndex(const std::string& pack) {
  const std::string lower = plat::asciiLower(pack);
  const auto& packs = Constants::Difficulty;
  const auto it = std::find(packs.begin(), packs.end(), lower);
  return it == packs.end() ? -1 : static_cast<int>(it - packs.begin());
}

}  // namespace progress
