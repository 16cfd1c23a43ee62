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
#include "core/rules/Calendar.h"
#include "app/scenes/DailyCard.h"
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
  const long long today = todayOnThisDevice();
  e2e::HeadlessGame game(e2e::HeadlessGameOptions("daily-card")
                             .startIn("level_packs")
                             .stored({{progress::kDailyLastSolvedKey, static_cast<int>(today - 1)}, {progress::kDailyStreakKey, 4}}));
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
  EXPECT_EQ(game.shownText("LevelCount"), std::to_string(dateFromDays(today).day));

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

INSTANTIATE_TEST_SUITE_P(Roads, DailyCardRoad, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Sliced" : "Threaded"; });

}  // namespace
