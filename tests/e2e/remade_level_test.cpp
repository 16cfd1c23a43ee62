// A made level chosen when the game was ended (the day's puzzle, a level past a pack's end) is
// held by no one after a restart: the puzzle scene opened straight on it shows a ring while it
// makes the level again from its date or seed index (no frame waits for that), then opens on it,
// and it plays to a win; a made level that cannot be made again leads to the packs instead of an
// empty board.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "ui/making/ChosenLevelWait.h"
#include "core/GameManager.h"
#include "core/model/CoreManager.h"
#include "core/rules/Calendar.h"
#include "core/solver/DailyPuzzle.h"
#include "core/solver/EndlessLevels.h"
#include "core/solver/Worker.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "tests/e2e/headless_game.h"

namespace {

struct RemadeCase {
  const char* pack;
  int number;
};

std::optional<GeneratedLevel> expectedLevel(const RemadeCase& c) {
  const auto flags = CoreManager::Instance->CatalogueFlags();
  if (std::string(c.pack) == "daily") return generateDaily(dateFromDays(c.number), flags);
  return generateEndless(*findPack(std::string(c.pack).substr(std::string("endless_").size())), c.number - 1, flags);
}

// Both roads of the making: its own thread, and slices of frames on the game's thread.
class RemadeLevelRoad : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { solver::forceSlices(GetParam(), 4); }
  void TearDown() override { solver::forceSlices(false); }
};

// The making behind a case: the day's plan, or the pack's request for the seed index.
DailyPlan expectedPlan(const RemadeCase& c) {
  if (std::string(c.pack) == "daily") return dailyPlan(dateFromDays(c.number));
  DailyPlan plan;
  plan.pack = findPack(std::string(c.pack).substr(std::string("endless_").size()));
  plan.request = endlessRequest(*plan.pack, c.number - 1);
  return plan;
}

TEST_P(RemadeLevelRoad, PuzzleSceneMakesTheChosenLevelAgainAndItCanBeWon) {
  plat::EngineLog::setEcho(false);
  const bool sliced = GetParam();
  const int sunday = static_cast<int>(daysSinceEpoch({2027, 3, 7}));
  const RemadeCase cases[] = {
      {"daily", static_cast<int>(daysSinceEpoch({2027, 1, 2}))},  // a Saturday
      {"daily", sunday},                                          // the week's largest board
      {"endless_easy", 1},
      {"endless_hard", 4},
  };
  for (const RemadeCase& c : cases) {
    SCOPED_TRACE(std::string(c.pack) + " " + std::to_string(c.number));
    e2e::HeadlessGame game(e2e::HeadlessGameOptions("remade-level").startIn("main").chooseLevel(c.pack, c.number));
    game.start();
    ASSERT_TRUE(game.settleIn("main"));
    // The scene opens on the making's own screen: the ring breathes until the level is made, then
    // the puzzle scene opens again on it.
    ChosenLevelWait* wait = eng::findObjectOfType<ChosenLevelWait>();
    ASSERT_NE(wait, nullptr);
    int framesWaited = 0;
    bool wentSliced = false;
    bool ringAllAlong = true;
    for (int i = 0; i < 20000 && (wait = eng::findObjectOfType<ChosenLevelWait>()) != nullptr; ++i) {
      if (!sliced) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ringAllAlong = ringAllAlong && game.shown("Making") != nullptr && GameManager::instance == nullptr;
      wentSliced = wentSliced || wait->making().sliced();
      game.frame();
      ++framesWaited;
    }
    EXPECT_TRUE(ringAllAlong);
    if (framesWaited > 1) {
      EXPECT_EQ(wentSliced, sliced);
    }
    // The puzzle scene's board is set up when the scene starts, a frame after it is built.
    ASSERT_TRUE(game.runUntil([] { return GameManager::instance && GameManager::instance->hasLevel; }, 10));
    ASSERT_TRUE(game.boardReady());
    GameManager* gm = GameManager::instance;
    ASSERT_TRUE(gm && gm->currentLevel.DataLevel);
    EXPECT_EQ(gm->Difficulty, c.pack);
    const auto expected = expectedLevel(c);
    ASSERT_TRUE(expected);
    EXPECT_EQ(gm->currentLevel.DataLevel->GridPos, expected->level.GridPos);
    EXPECT_EQ(gm->GridSize, expected->level.LevelGrid);
    if (sliced) {
      // Four steps a frame at most: the making's steps, counted here, fix how many frames it needs.
      LevelGeneration making(*expectedPlan(c).pack, expectedPlan(c).request, CoreManager::Instance->CatalogueFlags());
      int steps = 1;
      while (!making.advance(solver::SteppedJob::kSliceStep)) ++steps;
      EXPECT_GE(framesWaited, (steps + 3) / 4) << "more than four steps in a frame";
      if (c.number == sunday) {
        EXPECT_GT(steps, 40) << "the week's largest making is spread over many frames";
      }
    }

    std::string script = "wait 5\n";
    for (const SolveMove& m : expected->solve.moves) script += e2e::dragCellLine(m) + "wait 14\n";
    ASSERT_TRUE(game.play(script));
    EXPECT_TRUE(game.runUntil([&] { return gm->winScreen->activeInHierarchy(); }, 3000));
  }
}

TEST(RemadeLevel, MadeLevelThatCannotBeMadeAgainLeadsToThePacks) {
  plat::EngineLog::setEcho(false);
  for (const RemadeCase& c : {RemadeCase{"endless_nosuchpack", 1}, RemadeCase{"endless_easy", 0}}) {
    SCOPED_TRACE(std::string(c.pack) + " " + std::to_string(c.number));
    e2e::HeadlessGame game(e2e::HeadlessGameOptions("remade-level-none").startIn("main").chooseLevel(c.pack, c.number));
    game.start();
    EXPECT_TRUE(game.settleIn("level_packs"));
  }
}

INSTANTIATE_TEST_SUITE_P(Roads, RemadeLevelRoad, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Sliced" : "Threaded"; });

}  // namespace
