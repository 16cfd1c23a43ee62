// Awkward roads a player takes through the shipped game, each found by playing it: the whole game
// from build index 0 on the headless backend, driven only through the input script road (pointer
// drags, button clicks, keys), as the binary's --input does.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "engine/Prefs.h"
#include "engine/Ui.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "tests/e2e/headless_game.h"
#include "engine/transitions/SlideMaster.h"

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

// The completion and the next level's unlock reach the disk the moment the ball arrives; a game
// killed in the flight that follows must not come back with the level won but starless.
TEST(QaFlight, TheStarsReachTheDiskWithTheUnlockWhenTheBallArrives) {
  Game game("easy", 1);
  ASSERT_TRUE(game.boardReady());
  ASSERT_TRUE(game.play("drag-cell 2 2 down\n"));
  ASSERT_TRUE(game.runUntil([] { return GameManager::instance && GameManager::instance->levelEndAnim; }, 900));
  ASSERT_EQ(game.shown("WinScreen"), nullptr) << "the flight was over already";
  const plat::FilePreferences disk = game.onDisk();
  ASSERT_EQ(disk.getInt("Leveleasy2unlocked", 0), 1);
  EXPECT_EQ(disk.getInt("Leveleasy1", 0), 3);
  EXPECT_EQ(disk.getInt("0Completed1", 0), 1);
}

// The canvas draws its objects in tree order, depth first: whatever comes later lies on top.
int drawPosition(const eng::GameObject* root, const eng::GameObject* wanted) {
  int position = 0;
  std::function<bool(const eng::GameObject*)> walk = [&](const eng::GameObject* o) {
    if (o == wanted) return true;
    ++position;
    for (const eng::GameObject* c : o->children())
      if (walk(c)) return true;
    return false;
  };
  return walk(root) ? position : -1;
}

// Easy 2's tile legend used to be laid on the canvas after the win screen and the pause menu were
// built, so its words ran across "Level Complete!" and stayed bright over the pause menu's dimming.
TEST(QaWinScreen, TheTileLegendLiesUnderTheWinScreenAndThePauseMenu) {
  Game game("easy", 2);
  ASSERT_TRUE(game.boardReady());
  eng::GameObject* legend = eng::findObject("Label_tutorial_tiles");
  ASSERT_NE(legend, nullptr) << "easy 2 shows the tile legend";
  ASSERT_TRUE(legend->activeInHierarchy());
  const eng::GameObject* canvas = legend;
  while (canvas->parent()) canvas = canvas->parent();
  for (const char* layer : {"WinScreen", "PauseMenu"}) {
    const eng::GameObject* over = canvas->findChild(layer);
    ASSERT_NE(over, nullptr) << layer;
    const int legendAt = drawPosition(canvas, legend), layerAt = drawPosition(canvas, over);
    ASSERT_GE(layerAt, 0) << layer << " is not on the legend's canvas";
    EXPECT_LT(legendAt, layerAt) << "the legend is drawn over the " << layer;
  }
}

// The stars are on disk as soon as the win screen shows them: a game killed there (nothing saved
// at quit) must come back with the level's stars, not only with its completion.
TEST(QaWinScreen, TheStarsAreOnDiskOnceTheWinScreenShows) {
  Game game("easy", 1);
  ASSERT_TRUE(winEasyOne(game));
  const plat::FilePreferences disk = game.onDisk();
  EXPECT_EQ(disk.getInt("Leveleasy1", 0), 3);
  EXPECT_EQ(disk.getInt("0Completed1", 0), 1);
  EXPECT_EQ(disk.getInt("easyCompleted1", 0), 1);
}

// A pause in the flight's last moments used to let it land: the win screen opened at time scale 0,
// its opening never ran, and after Resume a press on the invisible Next started a frozen slide.
// The flight stands still while paused, whenever the pause comes, and lands only after Resume.
TEST(QaFlight, PauseHoldsTheFlightUntilResume) {
  for (const int framesIntoFlight : {5, 66}) {  // early, and within the last 0.1 s of its 1.2 s
    SCOPED_TRACE(framesIntoFlight);
    Game game("easy", 1);
    ASSERT_TRUE(game.boardReady());
    ASSERT_TRUE(game.play("drag-cell 2 2 down\n"));
    ASSERT_TRUE(game.runUntil([] { return GameManager::instance && GameManager::instance->levelEndAnim; }, 900));
    GameManager& gm = *GameManager::instance;
    ASSERT_TRUE(game.play("wait " + std::to_string(framesIntoFlight) + "\nclick Pause\n"));
    ASSERT_TRUE(gm.levelEndAnim) << "the flight was over before the pause";
    const eng::Vec3 held = gm.ballObject->localPosition();
    ASSERT_TRUE(game.play("wait 60\n"));
    EXPECT_TRUE(gm.levelEndAnim);
    EXPECT_EQ(game.shown("WinScreen"), nullptr) << "the flight landed while paused";
    EXPECT_EQ(gm.ballObject->localPosition(), held) << "the flight moved while paused";

    ASSERT_TRUE(game.play("click Resume\n"));
    ASSERT_TRUE(game.runUntil([&] { return game.shown("WinScreen") != nullptr; }, 200));
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    ASSERT_TRUE(game.play("wait 40\nclick Next\n"));
    ASSERT_TRUE(game.boardReady()) << "Next never reached the next level";
    EXPECT_EQ(GameManager::instance->LevelNumber, 2);
  }
}

// Undo refuses once the pipe has closed, and its button must say so: a refused press in the
// flight used to light the button again.
TEST(QaFlight, UndoStaysDarkAfterTheBallArrives) {
  Game game("easy", 1);
  ASSERT_TRUE(game.boardReady());
  eng::UiButton* undo = GameManager::instance->undoButton;
  ASSERT_NE(undo, nullptr);
  ASSERT_TRUE(game.play("drag-cell 2 2 down\n"));
  EXPECT_FALSE(undo->interactable) << "undo offered while the ball rolls";
  ASSERT_TRUE(game.runUntil([] { return GameManager::instance->levelEndAnim; }, 900));
  GameManager::instance->Undo();
  EXPECT_FALSE(undo->interactable) << "a refused undo lit the button";
  EXPECT_FALSE(game.play("click Undo\n")) << "Undo takes presses in the flight";
  EXPECT_EQ(GameManager::instance->movesCount, 1);
  ASSERT_TRUE(game.runUntil([&] { return game.shown("WinScreen") != nullptr; }, 200));
  EXPECT_EQ(eng::Prefs::getInt("Leveleasy1", 0), 3);
}

// Resume closes the pause menu through its fade (the panel thins out before it goes), then gives
// the board its input back.
TEST(QaPause, ResumeFadesTheMenuOut) {
  Game game("easy", 1);
  ASSERT_TRUE(game.boardReady());
  ASSERT_TRUE(game.play("click Pause\nwait 5\nclick Resume\n"));
  eng::GameObject* pause = game.shown("PauseMenu");
  ASSERT_NE(pause, nullptr) << "the menu went without its fade";
  EXPECT_LT(pause->getComponent<eng::CanvasGroup>()->alpha, 1.0f);
  EXPECT_TRUE(GameManager::instance->UI_PAUSE);
  ASSERT_TRUE(game.runUntil([&] { return game.shown("PauseMenu") == nullptr; }, 120));
  EXPECT_FALSE(GameManager::instance->UI_PAUSE);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  ASSERT_TRUE(winEasyOne(game)) << "the board took no drags after Resume";
}

// A flight of no length lands in its second frame and the win screen opens as after any other.
TEST(QaFlight, AFlightOfNoTimeLandsAtOnce) {
  Game game("easy", 1);
  ASSERT_TRUE(game.boardReady());
  GameManager::instance->flight.timeToComplete = 0;
  ASSERT_TRUE(game.play("drag-cell 2 2 down\n"));
  ASSERT_TRUE(game.runUntil([] { return GameManager::instance->levelEndAnim; }, 900));
  game.frames(2);
  EXPECT_FALSE(GameManager::instance->levelEndAnim);
  EXPECT_NE(game.shown("WinScreen"), nullptr);
  EXPECT_EQ(eng::Prefs::getInt("Leveleasy1", 0), 3);
}

// The back key or the pause button pressed while the scene slide runs used to stop game time
// under the moving panel: the panel stayed across the screen above the pause menu, every tap
// landed on it, and only another back key brought the game back. Whatever is pressed during a
// slide, the slide ends, the next scene runs at full speed and no pause menu is left behind it.
TEST(QaSlide, BackKeyOrPauseDuringASlideNeverFreezesTheGame) {
  struct Road {
    const char* what;
    const char* startScene;
    std::string start;   // script that starts the slide
    std::string during;  // pressed while it runs
    const char* endScene;
    std::vector<int> framesIn;  // 60 frames a second; a slide takes 0.5 s each way
  };
  const std::vector<int> slidingIn = {1, 2, 4, 8, 12, 16, 24};
  const Road roads[] = {
      {"back key on the way to the menu", "main", "click Menu\n", "key Escape\n", "main_menu", slidingIn},
      {"back key burst on the way to the menu", "main", "click Menu\n", "key Escape\nkey Escape\nkey Escape\n",
       "main_menu", slidingIn},
      // A tap where the pause button is: the slide's cover lies over it, so click would refuse.
      {"pause button on the way to the menu", "main", "click Menu\n", "tap Pause", "main_menu", slidingIn},
      // The slide out runs after the puzzle has loaded, when its pause menu is there to open.
      {"back key while the level slides in",
       "level_packs",
       "click 1\n",
       "key Escape\n",
       "main",
       {1, 8, 16, 24, 36, 40, 48, 56}},
  };
  for (const Road& road : roads) {
    for (int framesIn : road.framesIn) {
      SCOPED_TRACE(std::string(road.what) + ", " + std::to_string(framesIn) + " frames in");
      e2e::HeadlessGame game(
          e2e::HeadlessGameOptions("qa-slide").screen(360, 640).chooseLevel("easy", 1).startIn(road.startScene));
      game.start();
      ASSERT_TRUE(game.settleIn(road.startScene));
      if (std::string(road.startScene) == "main") {
        ASSERT_TRUE(game.boardReady());
      } else {
        ASSERT_TRUE(game.play("wait 30\nclick easy\n"));
        ASSERT_TRUE(game.settleIn("level_select"));
      }
      const std::string during = road.during == "tap Pause" ? game.tapWhere("Pause") : road.during;
      ASSERT_FALSE(during.empty());
      ASSERT_TRUE(game.play(road.start + "wait " + std::to_string(framesIn) + "\n" + during));
      ASSERT_TRUE(game.settleIn(road.endScene, 300))
          << "the slide never ended; now in " << game.world().activeSceneName();
      game.frames(30);
      EXPECT_FALSE(SlideMaster::slideInProgress);
      // A key that came after the slide had ended pauses as it should; that menu must let go.
      if (game.shown("PauseMenu")) {
        ASSERT_TRUE(game.play("key Escape\nwait 30\n"));
      }
      EXPECT_EQ(eng::Time::timeScale(), 1.0f);
      EXPECT_EQ(game.shown("PauseMenu"), nullptr);
    }
  }
}

}  // namespace
