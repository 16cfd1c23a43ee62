// A made level chosen when the game was ended (the day's puzzle, a level past a pack's end) is
// held by no one after a restart: the puzzle scene opened straight on it makes it again from its
// date or seed index and plays it to a win; a made level that cannot be made again leads to the
// packs instead of an empty board.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/GameManager.h"
#include "core/model/CoreManager.h"
#include "core/rules/Calendar.h"
#include "core/solver/DailyPuzzle.h"
#include "core/solver/EndlessLevels.h"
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

TEST(RemadeLevel, PuzzleSceneMakesTheChosenLevelAgainAndItCanBeWon) {
  plat::EngineLog::setEcho(false);
  const RemadeCase cases[] = {
      {"daily", static_cast<int>(todayOnThisDevice())},
      {"daily", static_cast<int>(daysSinceEpoch({2027, 3, 7}))},  // a Sunday: the week's largest board
      {"endless_easy", 1},
      {"endless_hard", 4},
  };
  for (const RemadeCase& c : cases) {
    SCOPED_TRACE(std::string(c.pack) + " " + std::to_string(c.number));
    e2e::HeadlessGame game(e2e::HeadlessGameOptions("remade-level").startIn("main").chooseLevel(c.pack, c.number));
    game.start();
    ASSERT_TRUE(game.settleIn("main"));
    ASSERT_TRUE(game.boardReady());
    GameManager* gm = GameManager::instance;
    ASSERT_TRUE(gm && gm->currentLevel.DataLevel);
    EXPECT_EQ(gm->Difficulty, c.pack);
    const auto expected = expectedLevel(c);
    ASSERT_TRUE(expected);
    EXPECT_EQ(gm->currentLevel.DataLevel->GridPos, expected->level.GridPos);
    EXPECT_EQ(gm->GridSize, expected->level.LevelGrid);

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

}  // namespace
