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
#include "core/solver/DailyPuzzle.h"
#include "engine/Ui.h"
#include "platform/Log.h"
#include "tests/e2e/headless_game.h"

namespace {

std::string shownText(e2e::HeadlessGame& game, const std::string& name) {
  eng::GameObject* o = game.shown(name);
  auto* t = o ? o->getComponent<eng::UiText>() : nullptr;
  return t ? t->text() : std::string("<none>");
}

TEST(DailyCard, OpensTodaysPuzzleAndItsWinLengthensTheRun) {
  plat::EngineLog::setEcho(false);
  const long long today = todayOnThisDevice();
  e2e::HeadlessGame game(e2e::HeadlessGameOptions("daily-card")
                             .startIn("level_packs")
                             .stored({{progress::kDailyLastSolvedKey, static_cast<int>(today - 1)}, {progress::kDailyStreakKey, 4}}));
  game.start();
  ASSERT_TRUE(game.settleIn("level_packs"));
  EXPECT_EQ(shownText(game, "Streak"), "4");

  ASSERT_TRUE(game.play("wait 30\nclick Daily\n"));
  // The making runs on its own thread in real time while the headless clock steps at once.
  bool opened = false;
  for (int i = 0; i < 20000 && !opened; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    game.frame();
    opened = game.world().activeSceneName() == "main";
  }
  ASSERT_TRUE(opened);
  ASSERT_TRUE(game.boardReady());
  GameManager* gm = GameManager::instance;
  EXPECT_EQ(gm->Difficulty, "daily");
  const auto expected = generateDaily(dateFromDays(today), CoreManager::Instance->CatalogueFlags());
  ASSERT_TRUE(expected);
  ASSERT_TRUE(gm->currentLevel.DataLevel);
  EXPECT_EQ(gm->currentLevel.DataLevel->GridPos, expected->level.GridPos);
  ASSERT_TRUE(game.play("wait 2\n"));
  EXPECT_EQ(shownText(game, "Label_pack_daily"), "Daily") << "the day's puzzle is headed by its name";
  EXPECT_EQ(shownText(game, "LevelCount"), std::to_string(dateFromDays(today).day));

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
  EXPECT_EQ(shownText(game, "Streak"), "5");
  GameManager::OnPackFinish.remove(&packEnds, 1);
  EXPECT_EQ(packEnds, 0);
}

}  // namespace
