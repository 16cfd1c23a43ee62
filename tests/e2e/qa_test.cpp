// Awkward roads a player takes through the shipped game, each found by playing it: the whole game
// from build index 0 on the headless backend, driven only through the input script road (pointer
// drags, button clicks, keys), as the binary's --input does.
#include <string>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "tests/e2e/headless_game.h"
#include "ui/transitions/SlideMaster.h"

namespace {

// A small phone started straight into the puzzle scene on the chosen level.
class Game : public e2e::HeadlessGame {
 public:
  Game(const std::string& pack, int level)
      : HeadlessGame(e2e::HeadlessGameOptions("qa-e2e").screen(360, 640).chooseLevel(pack, level)) {
    start();
  }
};

// Easy 1 is the one-slide level: the tile at (2, 2) drops into the empty cell below it.
::testing::AssertionResult winEasyOne(Game& game) {
  if (!game.boardReady()) return ::testing::AssertionFailure() << "the board never took drags";
  if (auto played = game.play("drag-cell 2 2 down\n"); !played) return played;
  if (!game.runUntil([&] { return game.shown("WinScreen") != nullptr; }, 900))
    return ::testing::AssertionFailure() << "no win screen";
  return ::testing::AssertionSuccess();
}

// The back key on the win screen used to open the pause menu underneath it and stop game time,
// so the win screen's Next then froze the scene slide until the player found the back key again.
TEST(QaWinScreen, BackKeyOnTheWinScreenLeavesNextWorking) {
  Game game("easy", 1);
  ASSERT_TRUE(winEasyOne(game));
  ASSERT_TRUE(game.play("wait 30\nkey Escape\nwait 20\n"));
  EXPECT_EQ(game.shown("PauseMenu"), nullptr) << "the pause menu opened behind the win screen";
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);

  ASSERT_TRUE(game.play("click Next\n"));
  ASSERT_TRUE(game.boardReady()) << "Next never reached the next level";
  EXPECT_EQ(GameManager::instance->LevelNumber, 2);
  EXPECT_EQ(game.shown("WinScreen"), nullptr);
}

// While the board is in play the back key still opens the pause menu, and again closes it.
TEST(QaWinScreen, BackKeyInPlayStillPausesAndResumes) {
  Game game("easy", 1);
  ASSERT_TRUE(game.boardReady());
  ASSERT_TRUE(game.play("key Escape\nwait 20\n"));
  EXPECT_NE(game.shown("PauseMenu"), nullptr);
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  ASSERT_TRUE(game.play("key Escape\nwait 40\n"));
  EXPECT_EQ(game.shown("PauseMenu"), nullptr);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_FALSE(GameManager::instance->UI_PAUSE);
  ASSERT_TRUE(winEasyOne(game)) << "the board took no drags after the pause";
}

// Leaving in the second between the ball's arrival and the win screen, while the tiles fly off,
// used to drop the stars the player had just earned: only the win screen wrote them.
TEST(QaFlight, LeavingDuringTheFlightKeepsTheEarnedStars) {
  for (const std::string button : {"Menu", "Restart"}) {
    SCOPED_TRACE(button);
    Game game("easy", 1);
    ASSERT_TRUE(game.boardReady());
    ASSERT_TRUE(game.play("drag-cell 2 2 down\n"));
    ASSERT_TRUE(game.runUntil([] { return GameManager::instance && GameManager::instance->levelEndAnim; }, 900));
    ASSERT_TRUE(game.play("wait 10\nclick " + button + "\n"));
    EXPECT_EQ(eng::Prefs::getInt("Leveleasy1", 0), 3);
    EXPECT_EQ(eng::Prefs::getInt("0Completed1", 0), 1);
    ASSERT_TRUE(game.runUntil([&] { return !SlideMaster::slideInProgress && game.world().frameCount() > 400; }, 900));
    EXPECT_EQ(game.world().activeSceneName(), button == "Menu" ? "main_menu" : "main");
    EXPECT_EQ(eng::Prefs::getInt("Leveleasy1", 0), 3);
  }
}

}  // namespace

// A quick second tap on the win screen, while the slide to the next level is on its way, used to
// announce leaving the level twice.
TEST(QaWinScreen, TheWinScreenIsLeftOnce) {
  Game game("easy", 1);
  ASSERT_TRUE(winEasyOne(game));
  int changes = 0;
  int tag = 0;
  GameManager::OnLevelChange.add(&tag, 1, [&changes](int, const std::string&) { ++changes; });
  ASSERT_TRUE(game.play("wait 30\nclick Next\n"));
  EXPECT_FALSE(game.play("click Next\n")) << "Next is still usable after it was pressed";
  EXPECT_FALSE(game.play("click Replay\n")) << "Replay is still usable after Next was pressed";
  ASSERT_TRUE(game.boardReady());
  GameManager::OnLevelChange.remove(&tag, 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(GameManager::instance->LevelNumber, 2);
}
