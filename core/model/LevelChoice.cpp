/*
 * Translates between the pack name a level is played under and a kind with its own pack and
 * number, then picks the star key and shown number from that kind. The selection lives in two
 * preference keys, which selected reads back through played; a held test play overrides them.
 * Reading and storing stars both go through starKey, so a kind without a key stores nothing.
 */
#include "core/model/LevelChoice.h"

#include <algorithm>

#include "core/model/GeneratedLevels.h"
#include "core/model/LevelManager.h"
#include "core/model/ProgressKeys.h"
#include "core/model/StoredRanges.h"
#include "core/rules/Calendar.h"
#include "core/rules/StarRules.h"
#include "engine/Prefs.h"
#include "platform/AsciiCase.h"

// The test play flag is tested first because a test play's name looks like any other pack's.
// "endless_easy" becomes a made level of "easy"; a bare "endless_" has an empty base and falls
// through to packLevel. A friend's level is known by its id alone, so number is not used for it.
LevelChoice LevelChoice::played(const std::string& playedPack, int number, bool inTestPlay) {
  if (inTestPlay) return testPlay(playedPack, number);
  if (playedPack == generated::kDailyPack) return daily(number);
  if (const std::string base = generated::endlessBase(playedPack); !base.empty()) return made(base, number);
  if (const std::string id = generated::friendId(playedPack); !id.empty()) return friendLevel(id);
  return packLevel(playedPack, number);
}

namespace {

// The test play the editor holds. Kept in memory, not under a key, because the trial must not
// outlive the run; it is file-local so nothing but the functions below can set or read it.
struct HeldTestPlay {
  bool held = false;
  std::string pack;
  int number = 1;
  int boardSide = 0;
};

HeldTestPlay& heldTestPlay() {
  static HeldTestPlay held;
  return held;
}

}  // namespace

LevelChoice LevelChoice::selected() {
  if (const HeldTestPlay& t = heldTestPlay(); t.held) return testPlay(t.pack, t.number);
  return played(selectedPack(), selectedNumber(), false);
}

void LevelChoice::keepAsThisWindows(plat::Preferences& store) {
  store.keepOwn(progress::kSelectedPackKey);
  store.keepOwn(progress::kSelectedLevelKey);
}

namespace {

// Called by each function here that reads or writes the two keys, so callers need no setup of
// their own.
void keepChoiceOwn() {
  eng::Prefs::keepOwn(progress::kSelectedPackKey);
  eng::Prefs::keepOwn(progress::kSelectedLevelKey);
}

}  // namespace

std::string LevelChoice::selectedPack(const std::string& fallback) {
  keepChoiceOwn();
  return eng::Prefs::getString(progress::kSelectedPackKey, fallback);
}

int LevelChoice::selectedNumber(int fallback) {
  keepChoiceOwn();
  return eng::Prefs::getIntIn(progress::kSelectedLevelKey, fallback, 0, stored::kLastLevelNumber);
}

void LevelChoice::selectPack(const std::string& playedPack) {
  keepChoiceOwn();
  eng::Prefs::setString(progress::kSelectedPackKey, playedPack);
}

void LevelChoice::selectNumber(int number) {
  keepChoiceOwn();
  eng::Prefs::setInt(progress::kSelectedLevelKey, number);
}

// Stores the played name, not the bare pack, since the prefix is what lets played recover the kind
// later.
void LevelChoice::select() const {
  selectPack(playedPack());
  selectNumber(number);
}

void LevelChoice::beginTestPlay(const std::string& pack, int number, int boardSide) {
  heldTestPlay() = {true, pack, number, boardSide};
}

// Clears only the flag; the old pack, number and side stay behind, so readers must test held
// first.
void LevelChoice::endTestPlay() { heldTestPlay().held = false; }

int LevelChoice::testPlayBoardSide() {
  const HeldTestPlay& t = heldTestPlay();
  return t.held ? t.boardSide : 0;
}

// The inverse of played for names. A test play returns its plain pack name, so its kind cannot be
// recovered from the name.
std::string LevelChoice::playedPack() const {
  switch (kind) {
    case Kind::Daily:
      return generated::kDailyPack;
    case Kind::Made:
      return generated::endlessPack(pack);
    case Kind::Friend:
      return generated::friendPack(pack);
    case Kind::Pack:
    case Kind::TestPlay:
      break;
  }
  return pack;
}

// Made levels count on from the pack's last one: number 3 after 50 levels shows 53, or 3 when
// there is no level manager. A daily number is a day count, so 31 is 1 February 1970 and shows 1.
int LevelChoice::shownNumber() const {
  switch (kind) {
    case Kind::Daily:
      return dateFromDays(number).day;
    case Kind::Made:
      return (LevelManager::Instance ? LevelManager::Instance->LevelsOf(plat::asciiLower(pack)) : 0) + number;
    case Kind::Pack:
    case Kind::Friend:
    case Kind::TestPlay:
      break;
  }
  return number;
}

// A new kind that should keep its stars needs a case here; an empty result makes storedStars give
// 0 and storeWin refuse.
std::optional<std::string> LevelChoice::starKey() const {
  switch (kind) {
    case Kind::Pack:
      return progress::starKey(pack, number);
    case Kind::Daily:
      return progress::dailyStarKey(number);
    case Kind::Made:
      return progress::endlessStarKey(pack, number);
    case Kind::Friend:
      return progress::friendStarKey(pack);
    case Kind::TestPlay:
      break;
  }
  return std::nullopt;
}

int LevelChoice::storedStars() const {
  const auto key = starKey();
  return key ? std::clamp(eng::Prefs::getInt(*key, 0), 0, 3) : 0;
}

// A test play has no stored result, so the stars just earned are used, held to 0 to 3.
int LevelChoice::bestStars(int earnedNow) const {
  return kind == Kind::TestPlay ? std::clamp(earnedNow, 0, 3) : storedStars();
}

// False means nothing was written, either because the kind has no key or because starsToStore gave
// no value for the stored and earned stars.
bool LevelChoice::storeWin(int earned) const {
  const auto key = starKey();
  if (!key) return false;
  const auto stars = starsToStore(eng::Prefs::getInt(*key, 0), earned);
  if (stars) eng::Prefs::setInt(*key, *stars);
  return stars.has_value();
}
