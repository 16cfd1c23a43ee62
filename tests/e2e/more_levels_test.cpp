// Levels past a pack's end on the real scenes: "More levels" shows as the level select's last cell
// only once the pack's last level is won; it opens the pack's next made level, whose win keeps its
// own stars, and Next goes on to another level from the next seed. A made level passes the
// solver tool's check as a file.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "core/GameManager.h"
#include "core/model/CoreManager.h"
#include "core/model/ProgressKeys.h"
#include "core/solver/EndlessLevels.h"
#include "engine/Ui.h"
#include "platform/Log.h"
#include "tests/e2e/headless_game.h"

namespace {

// The making runs on its own thread in real time while the headless clock steps at once.
bool waitForBoard(e2e::HeadlessGame& game, int number) {
  for (int i = 0; i < 20000; ++i) {
    if (game.world().activeSceneName() == "main" && GameManager::instance &&
        GameManager::instance->LevelNumber == number && game.boardReady(1))
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    game.frame();
  }
  return false;
}

TEST(MoreLevels, ShownOnlyOnceThePacksLastLevelIsWon) {
  plat::EngineLog::setEcho(false);
  for (const bool won : {false, true}) {
    SCOPED_TRACE(won ? "last level won" : "last level open");
    std::map<std::string, int> stored;
    if (won) stored[progress::indexCompletedKey(progress::packIndex("easy"), 40)] = 1;
    e2e::HeadlessGame game(
        e2e::HeadlessGameOptions("more-levels-shown").startIn("level_select").chooseLevel("easy", 1).stored(stored));
    game.start();
    ASSERT_TRUE(game.settleIn("level_select"));
    ASSERT_TRUE(game.play("wait 30\n"));
    EXPECT_EQ(game.shown("MoreLevels") != nullptr, won);
  }
}

TEST(MoreLevels, OpensMadeLevelsThatKeepTheirStarsAndNeverRepeat) {
  plat::EngineLog::setEcho(false);
  e2e::HeadlessGame game(e2e::HeadlessGameOptions("more-levels")
                             .startIn("level_select")
                             .chooseLevel("easy", 1)
                             .stored({{progress::indexCompletedKey(progress::packIndex("easy"), 40), 1}}));
  game.start();
  ASSERT_TRUE(game.settleIn("level_select"));
  // The wheel over the grid (the screen is 540 x 960): More levels lies below its last row.
  ASSERT_TRUE(game.play("wait 30\nmove 270 480\nwheel -60\nwait 60\nclick MoreLevels\n"));
  ASSERT_TRUE(waitForBoard(game, 1));
  const auto flags = CoreManager::Instance->CatalogueFlags();
  const auto first = generateEndless(*findPack("easy"), 0, flags);
  ASSERT_TRUE(first);
  GameManager* gm = GameManager::instance;
  EXPECT_EQ(gm->Difficulty, "endless_easy");
  EXPECT_EQ(gm->currentLevel.DataLevel->GridPos, first->level.GridPos);
  EXPECT_EQ(eng::Prefs::getInt(progress::endlessMadeKey("easy"), 0), 1);
  ASSERT_TRUE(game.play("wait 2\n"));
  EXPECT_EQ(game.shownText("LevelCount"), "41") << "the made levels go on from the pack's 40";

  ASSERT_TRUE(game.play(e2e::solveMovesScript(first->solve.moves)));
  ASSERT_TRUE(game.runUntil([&] { return gm->winScreen->activeInHierarchy(); }, 3000));
  EXPECT_EQ(eng::Prefs::getInt(progress::endlessStarKey("easy", 1), 0), 3);
  EXPECT_FALSE(eng::Prefs::hasKey(progress::starKey("endless_easy", 1)));

  ASSERT_TRUE(game.play("wait 60\nclick Next\n"));
  ASSERT_TRUE(waitForBoard(game, 2));
  const auto second = generateEndless(*findPack("easy"), 1, flags);
  ASSERT_TRUE(second);
  EXPECT_EQ(GameManager::instance->currentLevel.DataLevel->GridPos, second->level.GridPos);
  EXPECT_NE(second->level.GridPos, first->level.GridPos);
  EXPECT_EQ(eng::Prefs::getInt(progress::endlessMadeKey("easy"), 0), 2);
}

// A made level left unsolved (the game closed on it) is the pack's next "More levels" level again
// after a restart, made again from its seed; only once it is won does the next press make another.
TEST(MoreLevels, AnUnsolvedMadeLevelStaysTheNextOneUntilItIsWon) {
  plat::EngineLog::setEcho(false);
  const std::string doneKey = progress::indexCompletedKey(progress::packIndex("easy"), 40);
  const auto openMoreLevels = [](e2e::HeadlessGame& game) {
    game.start();
    return game.settleIn("level_select") && game.play("wait 30\nmove 270 480\nwheel -60\nwait 60\nclick MoreLevels\n");
  };
  std::map<std::string, int> kept;
  {
    e2e::HeadlessGame first(e2e::HeadlessGameOptions("more-levels-kept")
                                .startIn("level_select")
                                .chooseLevel("easy", 1)
                                .stored({{doneKey, 1}}));
    ASSERT_TRUE(openMoreLevels(first));
    ASSERT_TRUE(waitForBoard(first, 1));
    // Closed here, unsolved: what the next start finds is what is on disk.
    for (const std::string& key : {doneKey, progress::endlessMadeKey("easy"), progress::endlessOpenKey("easy")})
      if (first.onDisk().hasKey(key)) kept[key] = first.onDisk().getInt(key, 0);
  }
  e2e::HeadlessGame game(
      e2e::HeadlessGameOptions("more-levels-kept").startIn("level_select").chooseLevel("easy", 1).stored(kept));
  ASSERT_TRUE(openMoreLevels(game));
  ASSERT_TRUE(waitForBoard(game, 1)) << "the unsolved level 41 comes back, not a new 42";
  const auto flags = CoreManager::Instance->CatalogueFlags();
  const auto first = generateEndless(*findPack("easy"), 0, flags);
  ASSERT_TRUE(first);
  EXPECT_EQ(GameManager::instance->currentLevel.DataLevel->GridPos, first->level.GridPos) << "made again from its seed";
  EXPECT_EQ(eng::Prefs::getInt(progress::endlessMadeKey("easy"), 0), 1);

  ASSERT_TRUE(game.play(e2e::solveMovesScript(first->solve.moves)));
  ASSERT_TRUE(game.runUntil([] { return GameManager::instance->winScreen->activeInHierarchy(); }, 3000));
  EXPECT_FALSE(eng::Prefs::hasKey(progress::endlessOpenKey("easy")) &&
               eng::Prefs::getInt(progress::endlessOpenKey("easy"), 0) != 0);
  ASSERT_TRUE(game.play("wait 60\nclick Next\n"));
  ASSERT_TRUE(waitForBoard(game, 2)) << "won, it gives way to the next";
  EXPECT_EQ(eng::Prefs::getInt(progress::endlessOpenKey("easy"), 0), 2);
}

TEST(MoreLevels, AMadeLevelPassesTheSolverToolsCheck) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // files.
  const auto dir = std::filesystem::temp_directory_path() / ("pellway-endless-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto catalogue = loadTileCatalogue(std::string(PELLWAY_SOURCE_ASSETS) + "/tiles.json");
  ASSERT_TRUE(catalogue);
  std::vector<std::string> args{"--check"};
  for (const char* pack : {"medium", "extra2"}) {
    const auto made = generateEndless(*findPack(pack), 3, catalogue->flags);
    ASSERT_TRUE(made) << pack;
    const std::string file = (dir / (std::string(pack) + ".json")).string();
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the tool reads it.
    std::ofstream(file) << toJson(made->level) << "\n";
    args.push_back(file);
  }
  const std::string out = (dir / "out.txt").string();
  // One run checks both files, and its output is read back only to explain a failure, so the
  // folder must outlive this line.
  EXPECT_EQ(e2e::runProgram(e2e::toolBinaryPath("pellway-solve"), args, out, false), 0)
      << plat::readTextFile(out).value_or("");
  std::filesystem::remove_all(dir);
}

}  // namespace
