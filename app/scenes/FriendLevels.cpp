/*
 * Turns a level code into a playable level and keeps a list of opened codes in preferences. Text
 * goes through holdFriendLevel, which checks it against the tile catalogue; holdOpenedFriendLevel
 * then stores the level as its own pack, selects it and saves, ready for playHeld. A code given to
 * setLevelCodeToOpen waits until openPendingLevelCode takes it.
 */
#include "app/scenes/FriendLevels.h"

#include <algorithm>

#include "app/scenes/Scenes.h"
#include "core/model/CoreManager.h"
#include "core/model/GeneratedLevels.h"
#include "core/model/LevelChoice.h"
#include "core/model/ProgressKeys.h"
#include "core/solver/SharedLevel.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/transitions/SlideMaster.h"

namespace {

// The codes, newest first, one a line: a code never holds a line break.
constexpr const char* kListKey = "FriendLevelCodes";
// Enough for any player's list; the oldest fall off past it.
constexpr std::size_t kMostKept = 50;

std::string& pending() {
  static std::string code;
  return code;
}

void remember(const std::string& code) {
  std::vector<std::string> codes = friendLevelCodes();
  // Erasing before inserting moves a repeated code to the front: A, B, C with B again becomes B,
  // A, C.
  codes.erase(std::remove(codes.begin(), codes.end(), code), codes.end());
  codes.insert(codes.begin(), code);
  if (codes.size() > kMostKept) codes.resize(kMostKept);
  std::string joined;
  for (const std::string& c : codes) joined += c + "\n";
  eng::Prefs::setString(kListKey, joined);
}

}  // namespace

void setLevelCodeToOpen(const std::string& code) { pending() = code; }

// Returns the reason for a refusal, or an empty string once the level is held; a refusal leaves
// the list and the selection as they were.
std::string holdFriendLevel(const std::string& text) {
  if (!CoreManager::Instance) return "The game is not ready to open levels.";
  const std::vector<TileFlags> flags = CoreManager::Instance->CatalogueFlags();
  SharedLevelOpen opened = openSharedLevel(text, flags);
  if (!opened.level) return opened.problem;
  holdOpenedFriendLevel(std::move(opened), text);
  return "";
}

void holdOpenedFriendLevel(SharedLevelOpen opened, const std::string& text) {
  if (!opened.level) return;
  if (opened.reproved)
    eng::engineLog("level code: its optimum was proved again as " + std::to_string(opened.level->optimumMoves));
  const std::string pack = generated::friendPack(levelContentId(*opened.level));
  // Kept as written again from the proved level, so the list holds what was played.
  remember(encodeLevelCode(*opened.level).value_or(levelCodeFromText(text)));
  // Moves the level away, so its pack name and its code have to be taken first.
  generated::put(pack, 1, std::move(*opened.level));
  LevelChoice::selectPack(pack);
  LevelChoice::selectNumber(1);
  eng::Prefs::save();
}

bool openPendingLevelCode() {
  if (pending().empty()) return false;
  // Emptied before the attempt, so a refused code is not tried again on the next call.
  const std::string code = std::move(pending());
  pending().clear();
  const std::string problem = holdFriendLevel(code);
  if (!problem.empty()) eng::engineLog("level code refused: " + problem);
  return problem.empty();
}

std::vector<FriendLevelCard> friendLevelCards() {
  std::vector<FriendLevelCard> cards;
  if (!CoreManager::Instance) return cards;
  const std::vector<TileFlags> flags = CoreManager::Instance->CatalogueFlags();
  for (const std::string& code : friendLevelCodes()) {
    // Only read here, not proved: it was proved when it was opened, and is again when it is played.
    const LevelCodeRead read = decodeLevelCode(code, flags);
    // A code that does not decode with the current catalogue gets no card but is left in the
    // stored list.
    if (!read.level) continue;
    cards.push_back({code, read.level->LevelGrid, LevelChoice::friendLevel(levelContentId(*read.level)).storedStars()});
  }
  return cards;
}

void playHeld() { SlideMaster::GoOnTo("main"); }

std::vector<std::string> friendLevelCodes() {
  const std::string joined = eng::Prefs::getString(kListKey, "");
  std::vector<std::string> codes;
  std::size_t from = 0;
  while (from < joined.size() && codes.size() < kMostKept) {
    const std::size_t end = joined.find('\n', from);
    const std::string c = joined.substr(from, end == std::string::npos ? std::string::npos : end - from);
    if (!c.empty() && c.size() <= kMaxLevelCodeChars) codes.push_back(c);
    // The last line had no break; npos + 1 would wrap to 0 and start the scan over.
    if (end == std::string::npos) break;
    from = end + 1;
  }
  return codes;
}
