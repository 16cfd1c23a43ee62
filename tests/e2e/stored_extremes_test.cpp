// Numbers from an edited or old preferences file played through the screens that read them: every
// counter, level number and day the game stores holds one extreme value at a time (the 32- and
// 64-bit limits, -1, a float too large for any, a text), and the game goes from the pack screen
// through a pack's level grid to a made level, wins it, goes on to the next and opens the editor;
// and a run of days at the 32-bit limit meets the day's win. The sanitizer tree runs this with
// UndefinedBehaviorSanitizer halting at the first overflow.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <algorithm>
#include <thread>
#include "engine/UiFocus.h"

#include "core/GameManager.h"
#include "core/model/CoreManager.h"
#include "core/model/ProgressKeys.h"
#include "core/model/ResultsMove.h"
#include "core/model/StoredRanges.h"
#include "core/model/Today.h"
#include "core/rules/Calendar.h"
#include "core/solver/DailyPuzzle.h"
#include "core/solver/EndlessLevels.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "tests/e2e/headless_game.h"

namespace {

// The integer keys the screens on the road read, by the names the saved games hold.
std::vector<std::string> integerKeys() {
  return {"SelectedLevel",
          "HintsCount",
          "totalusedhints",
          "AdsShownStats",
          "RateLevelsCount",
          "LastPopUpRate",
          "AskReviewShows",
          "SolutionLimit",
          "OldPlayer",
          "soundon",
          "Rated",
          "UnlimitedHints",
          "AdHintsWatched",
          progress::kDailyStreakKey,
          progress::kDailyLastSolvedKey,
          progress::endlessMadeKey("easy"),
          progress::endlessStarKey("easy", 1),
          "LastEditedLeveleasy",
          progress::highestWonKey("easy"),
          progress::starKey("easy", 1),
          progress::starKey("easy", 2),
          progress::unlockKey("easy", 2),
          progress::completedKey("easy", 1),
          progress::indexCompletedKey(0, 1)};
}

// A made level is made on its own thread, in real time, while the headless clock steps at once.
// A made level is ready once its board takes drags. After a win, "Next" makes the next one on a
// thread while the won board still stands, and slides to it once made: then wait for that slide
// first, or the won board would pass for the new one.
bool waitForMadeBoard(e2e::HeadlessGame& game, bool afterWin = false) {
  for (int i = 0; afterWin && !SlideMaster::slideInProgress; ++i) {
    if (i == 20000) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    game.frame();
  }
  for (int i = 0; i < 20000; ++i) {
    if (game.world().activeSceneName() == "main" && GameManager::instance && game.boardReady(1)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    game.frame();
  }
  return false;
}

class StoredExtremes : public ::testing::TestWithParam<const char*> {};

TEST_P(StoredExtremes, TheScreensThatReadThemPlayOn) {
  plat::EngineLog::setEcho(false);
  // Written under the shipped pack order, so the start-up moves no result to other numbers.
  { e2e::HeadlessGame probe(e2e::HeadlessGameOptions("stored-extremes-order")); }
  std::string file = "{\"SelectedDifficulty\": \"easy\", \"LastEditDifficulty\": \"easy\", \"" +
                     std::string(progress::kPackOrderKey) + "\": " + std::to_string(progress::shippedPackOrder());
  for (const auto& key : integerKeys()) file += ", \"" + key + "\": " + GetParam();
  // The pack's last level won, so its grid ends in "More levels".
  file += ", \"" + progress::indexCompletedKey(0, 40) + "\": 1}\n";
  e2e::HeadlessGame game(e2e::HeadlessGameOptions("stored-extremes").startIn("level_packs").prefsFile(file));
  game.start();
  ASSERT_TRUE(game.settleIn("level_packs"));
  ASSERT_TRUE(game.play("wait 30\n"));
  const int streak = std::stoi(game.shownText("Streak"));
  EXPECT_GE(streak, 0);
  EXPECT_LE(streak, stored::kMostCount);

  ASSERT_TRUE(game.play("click easy\n"));
  ASSERT_TRUE(game.settleIn("level_select"));
  ASSERT_TRUE(game.play("wait 30\nmove 270 480\nwheel -60\nwait 60\nclick MoreLevels\n"));
  ASSERT_TRUE(waitForMadeBoard(game));
  GameManager* gm = GameManager::instance;
  ASSERT_EQ(gm->Difficulty, "endless_easy");
  // The made level's number follows the stored count, which cannot have wrapped below zero, and
  // is the number the level is played and kept under, so its win closes it.
  EXPECT_GE(gm->LevelNumber, 1);
  EXPECT_EQ(gm->LevelNumber, eng::Prefs::getInt(progress::endlessOpenKey("easy"), 0));
  const auto made = generateEndless(*findPack("easy"), gm->LevelNumber - 1, CoreManager::Instance->CatalogueFlags());
  ASSERT_TRUE(made);
  ASSERT_EQ(gm->currentLevel.DataLevel->GridPos, made->level.GridPos);
  ASSERT_TRUE(game.play(e2e::solveMovesScript(made->solve.moves)));
  ASSERT_TRUE(game.runUntil([&] { return gm->winScreen->activeInHierarchy(); }, 3000));
  // The win counts one more level played, from the stored count clamped, never wrapped.
  EXPECT_GE(eng::Prefs::getInt("RateLevelsCount", -1), 0);
  EXPECT_GE(eng::Prefs::getInt(progress::endlessMadeKey("easy"), 0), 1);
  EXPECT_FALSE(eng::Prefs::hasKey(progress::endlessOpenKey("easy"))) << "the won level is still the pack's open one";
  // Some stored counts bring the rate question up over the win screen, as a player's would: it is
  // closed first, then Next pressed.
  ASSERT_TRUE(game.play("wait 60\n"));
  const auto shown = eng::UiFocus::reachable();
  const bool rateAsked =
      std::any_of(shown.begin(), shown.end(), [](eng::UiButton* b) { return b->gameObject().name() == "RateClose"; });
  if (rateAsked) {
    ASSERT_TRUE(game.play("click RateClose\nwait 30\n"));
  }
  ASSERT_TRUE(game.play("click Next\n"));
  ASSERT_TRUE(waitForMadeBoard(game, true));

  eng::SceneManager::loadScene("editor");
  ASSERT_TRUE(game.settleIn("editor"));
  ASSERT_TRUE(game.play("wait 30\n"));
}

constexpr const char* kExtremes[] = {
    "2147483647", "-2147483648", "9223372036854775807", "-9223372036854775808", "18446744073709551615",
    "-1",         "1e308",       "\"a text\""};
constexpr const char* kExtremeNames[] = {"Int32Max",  "Int32Min", "Int64Max",  "Int64Min",
                                         "Uint64Max", "MinusOne", "HugeFloat", "Text"};
std::string extremeName(const ::testing::TestParamInfo<const char*>& info) { return kExtremeNames[info.index]; }

INSTANTIATE_TEST_SUITE_P(Values, StoredExtremes, ::testing::ValuesIn(kExtremes), extremeName);

// A run of days at the 32-bit limit, the last one yesterday: today's win must not step past it.
TEST(StoredExtremes, ARunAtTheLimitMeetsTheDaysWin) {
  plat::EngineLog::setEcho(false);
  e2e::HeadlessGame game(e2e::HeadlessGameOptions("stored-streak").startIn("level_packs"));
  const long long today = todayOnGameClock();
  eng::Prefs::setInt(progress::kDailyLastSolvedKey, static_cast<int>(today - 1));
  eng::Prefs::setInt(progress::kDailyStreakKey, 2147483647);
  game.start();
  ASSERT_TRUE(game.settleIn("level_packs"));
  ASSERT_TRUE(game.play("wait 30\nclick Daily\n"));
  ASSERT_TRUE(waitForMadeBoard(game));
  const auto daily = generateDaily(dateFromDays(today), CoreManager::Instance->CatalogueFlags());
  ASSERT_TRUE(daily);
  GameManager* gm = GameManager::instance;
  ASSERT_EQ(gm->Difficulty, "daily");
  ASSERT_EQ(gm->currentLevel.DataLevel->GridPos, daily->level.GridPos);
  ASSERT_TRUE(game.play(e2e::solveMovesScript(daily->solve.moves)));
  ASSERT_TRUE(game.runUntil([&] { return gm->winScreen->activeInHierarchy(); }, 3000));
  EXPECT_EQ(eng::Prefs::getInt(progress::kDailyLastSolvedKey, 0), static_cast<int>(today));
  const int run = eng::Prefs::getInt(progress::kDailyStreakKey, 0);
  EXPECT_GT(run, 1) << "the run goes on";
  EXPECT_LE(run, stored::kMostCount + 1);
}

}  // namespace
