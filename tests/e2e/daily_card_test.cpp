// The pack screen's Daily card on the real scenes: it shows the run of days solved, a press makes
// today's puzzle (the generator's level for today's date) and opens it, and solving it stores the
// day's stars and lengthens the run under the daily keys while no pack key is written.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "core/GameManager.h"
#include "core/model/CoreManager.h"
#include "core/model/ProgressKeys.h"
#include "core/model/Today.h"
#include "core/rules/Calendar.h"
#include "ui/making/DailyCard.h"
#include "core/solver/DailyPuzzle.h"
#include "core/solver/Worker.h"
#include "engine/World.h"
#include "engine/Ui.h"
#include "platform/Log.h"
#include "tests/e2e/headless_game.h"

namespace {

// Played on both roads of the making: its own thread, and slices of frames on the game's thread
// (a browser build without threads), which must open the very same level.
class DailyCardRoad : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { solver::forceSlices(GetParam(), 4); }
  void TearDown() override { solver::forceSlices(false); }
};

TEST_P(DailyCardRoad, OpensTodaysPuzzleAndItsWinLengthensTheRun) {
  plat::EngineLog::setEcho(false);
  const bool sliced = GetParam();
  e2e::HeadlessGame game(e2e::HeadlessGameOptions("daily-card").startIn("level_packs"));
  const long long today = todayOnGameClock();
  eng::Prefs::setInt(progress::kDailyLastSolvedKey, static_cast<int>(today - 1));
  eng::Prefs::setInt(progress::kDailyStreakKey, 4);
  game.start();
  ASSERT_TRUE(game.settleIn("level_packs"));
  EXPECT_EQ(game.shownText("Streak"), "4");

  ASSERT_TRUE(game.play("wait 30\nclick Daily\n"));
  // A making on its own thread runs in real time while the headless clock steps at once; one in
  // slices goes only as frames come.
  DailyCard* card = eng::findObjectOfType<DailyCard>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->making().sliced(), sliced);
  bool opened = false;
  bool ringAllAlong = true;
  int slices = 0;
  for (int i = 0; i < 20000 && !opened; ++i) {
    if (!sliced) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The card lives on while the pack screen slides away.
    if (game.world().activeSceneName() == "level_packs") {
      if (card->Making()) ringAllAlong = ringAllAlong && game.shown("Making") != nullptr;
      slices = card->making().slices();
    }
    game.frame();
    opened = game.world().activeSceneName() == "main";
  }
  ASSERT_TRUE(opened);
  EXPECT_TRUE(ringAllAlong) << "the ring stopped while the level was made";
  if (sliced) {
    // Four steps a frame at most: the making's steps, counted here, fix how many frames it needs.
    const DailyPlan plan = dailyPlan(dateFromDays(today));
    LevelGeneration making(*plan.pack, plan.request, CoreManager::Instance->CatalogueFlags());
    int steps = 1;
    while (!making.advance(solver::SteppedJob::kSliceStep)) ++steps;
    EXPECT_GE(slices, (steps + 3) / 4) << "more than four steps in a frame";
    EXPECT_GT(steps, 4) << "a making too small to need more than one frame";
  }
  ASSERT_TRUE(game.boardReady());
  GameManager* gm = GameManager::instance;
  EXPECT_EQ(gm->Difficulty, "daily");
  const auto expected = generateDaily(dateFromDays(today), CoreManager::Instance->CatalogueFlags());
  ASSERT_TRUE(expected);
  ASSERT_TRUE(gm->currentLevel.DataLevel);
  EXPECT_EQ(gm->currentLevel.DataLevel->GridPos, expected->level.GridPos);
  ASSERT_TRUE(game.play("wait 2\n"));
  EXPECT_EQ(game.shownText("Label_pack_daily"), "Daily") << "the day's puzzle is headed by its name";
  // Under it its date, month and day: a bare day of the month would read as a level number.
  const std::string date = game.shownText("LevelCount");
  EXPECT_NE(date.find(std::to_string(dateFromDays(today).day)), std::string::npos) << date;
  EXPECT_NE(date, std::to_string(dateFromDays(today).day)) << "a number alone reads as a level's";

  std::string script = "wait 5\n";
  for (const SolveMove& m : expected->solve.moves) script += e2e::dragCellLine(m) + "wait 14\n";
  ASSERT_TRUE(game.play(script));
  ASSERT_TRUE(game.runUntil([&] { return gm->winScreen->activeInHierarchy(); }, 3000));
  EXPECT_EQ(eng::Prefs::getInt(progress::dailyStarKey(today), 0), 3);
  EXPECT_EQ(eng::Prefs::getInt(progress::kDailyStreakKey, 0), 5);
  EXPECT_EQ(eng::Prefs::getInt(progress::kDailyLastSolvedKey, 0), static_cast<int>(today));
  EXPECT_FALSE(eng::Prefs::hasKey(progress::starKey("daily", static_cast<int>(today))));

  // Back on the pack screen, the card shows the longer run and today's stars; the day's puzzle
  // is no pack, so no pack's end is announced on the way.
  int packEnds = 0;
  GameManager::OnPackFinish.add(&packEnds, 1, [&packEnds](int, const std::string&) { ++packEnds; });
  ASSERT_TRUE(game.play("click Next\n"));
  ASSERT_TRUE(game.settleIn("level_packs", 1200));
  EXPECT_EQ(game.shownText("Streak"), "5");
  GameManager::OnPackFinish.remove(&packEnds, 1);
  EXPECT_EQ(packEnds, 0);
}

// Presses the Daily card on the pack screen, solves the day's puzzle, and stops on the win screen.
::testing::AssertionResult winTheDailyPuzzle(e2e::HeadlessGame& game) {
  if (!game.play("wait 30\nclick Daily\n")) return ::testing::AssertionFailure() << "no Daily card to press";
  if (!game.runUntil(
          [&] {
            return game.world().activeSceneName() == "main" && GameManager::instance && GameManager::instance->hasLevel;
          },
          20000))
    return ::testing::AssertionFailure() << "the day's puzzle did not open";
  if (!game.boardReady()) return ::testing::AssertionFailure() << "the board never took drags";
  const auto level = generateDaily(dateFromDays(todayOnGameClock()), CoreManager::Instance->CatalogueFlags());
  if (!level) return ::testing::AssertionFailure() << "no puzzle for the day";
  std::string script = "wait 5\n";
  for (const SolveMove& m : level->solve.moves) script += e2e::dragCellLine(m) + "wait 14\n";
  if (!game.play(script)) return ::testing::AssertionFailure() << "the solution could not be played";
  if (!game.runUntil([] { return GameManager::instance->winScreen->activeInHierarchy(); }, 3000))
    return ::testing::AssertionFailure() << "no win";
  return ::testing::AssertionSuccess();
}

// One win with the clock years ahead, then the clock set right and two real days won one after the
// other: the run counts them, and the far day is gone from the record.
TEST(DailyCardClock, AWinWithTheClockAheadDoesNotStopTheRunFromCounting) {
  plat::EngineLog::setEcho(false);
  solver::forceSlices(true, 64);
  e2e::HeadlessGame game(e2e::HeadlessGameOptions("daily-clock").startIn("level_packs"));
  auto setClock = [&](const CalendarDate& date) {
    // Noon, so the frames the test steps never carry the day past midnight.
    game.backend().setLocalTicks(daysSinceEpoch(date) * 86'400'000LL + 12 * 3'600'000LL);
  };
  const long long ahead = daysSinceEpoch({2030, 1, 1});
  const long long monday = daysSinceEpoch({2027, 1, 4});
  struct Win {
    const char* what;
    CalendarDate date;
    const char* shownBefore;  // the card's run as the pack screen opens on that day
    int lastSolved, streak;
  };
  const Win wins[] = {
      {"the clock years ahead", {2030, 1, 1}, "0", static_cast<int>(ahead), 1},
      {"the clock set back to the real day", {2027, 1, 4}, "0", static_cast<int>(monday), 1},
      {"the next real day", {2027, 1, 5}, "1", static_cast<int>(monday + 1), 2},
  };
  setClock(wins[0].date);
  game.start();
  for (const Win& w : wins) {
    SCOPED_TRACE(w.what);
    ASSERT_TRUE(game.settleIn("level_packs", 1200)) << game.world().activeSceneName();
    EXPECT_EQ(game.shownText("Streak"), w.shownBefore);
    ASSERT_TRUE(winTheDailyPuzzle(game));
    EXPECT_EQ(eng::Prefs::getInt(progress::kDailyLastSolvedKey, 0), w.lastSolved);
    EXPECT_EQ(eng::Prefs::getInt(progress::kDailyStreakKey, 0), w.streak);
    // The next day is set while the win screen shows, so the pack screen opens on it.
    if (&w != &wins[2]) setClock((&w)[1].date);
    ASSERT_TRUE(game.play("click Next\n"));
    // Every second level won brings an interstitial, which takes a click once its countdown ran.
    ASSERT_TRUE(
        game.runUntil([&] { return game.shown("AdClose") || game.world().activeSceneName() == "level_packs"; }, 600));
    if (game.shown("AdClose")) {
      ASSERT_TRUE(game.play("wait 330\nclick AdClose\n"));
    }
  }
  ASSERT_TRUE(game.settleIn("level_packs", 1200));
  EXPECT_EQ(game.shownText("Streak"), "2");
  solver::forceSlices(false);
}

INSTANTIATE_TEST_SUITE_P(Roads, DailyCardRoad, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Sliced" : "Threaded"; });

}  // namespace
