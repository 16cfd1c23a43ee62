// Awkward roads a player takes through the shipped game, each found by playing it: the whole game
// from build index 0 on the headless backend, driven only through the input script road (pointer
// drags, button clicks, keys), as the binary's --input does.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/InputScript.h"
#include "app/ScriptPlayer.h"
#include "app/scenes/Scenes.h"
#include "core/GameManager.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "platform/headless/HeadlessBackend.h"
#include "ui/transitions/SlideMaster.h"

namespace fs = std::filesystem;

namespace {

class Game {
 public:
  Game(const std::string& pack, int level) {
    static int counter = 0;
    dir_ = fs::temp_directory_path() / ("pellway-qa-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    plat::BackendConfig config;
    config.width = 360;
    config.height = 640;
    config.userDir = dir_.string();
    config.language = "English";
    backend_ = plat::makeHeadlessBackend(config);
    world_ = std::make_unique<eng::World>(backend_->platform());
    registerAllScenes(*world_);
    eng::Prefs::setString("SelectedDifficulty", pack);
    eng::Prefs::setInt("SelectedLevel", level);
    setStartSceneOverride("main");
    world_->loadSceneNow(world_->sceneNameOf(0));
  }
  ~Game() {
    world_.reset();
    backend_.reset();
    setStartSceneOverride("");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  eng::World& world() { return *world_; }

  template <class P>
  bool runUntil(P pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      world_->runFrame();
    }
    return pred();
  }
  // The puzzle scene takes drags: loaded, no scene slide running, the opening wave over.
  bool boardReady() {
    return runUntil([this] {
      return world_->activeSceneName() == "main" && !SlideMaster::slideInProgress && GameManager::instance &&
             !GameManager::instance->levelBeginAnim && world_->frameCount() > 2;
    }, 600);
  }
  // Plays script lines to their end; fails when a command could not be carried out.
  ::testing::AssertionResult play(const std::string& script) {
    std::string error;
    auto commands = parseInputScript(script, error);
    if (!commands) return ::testing::AssertionFailure() << error;
    ScriptPlayer player(std::move(*commands), *backend_, *world_);
    for (int guard = 0; guard < 5000 && !player.finished(); ++guard) {
      if (!player.beforeFrame()) break;
      world_->runFrame();
    }
    if (!player.finished() || player.failed()) return ::testing::AssertionFailure() << "script failed: " << script;
    return ::testing::AssertionSuccess();
  }
  eng::GameObject* shown(const std::string& name) {
    for (eng::GameObject* o : world_->sceneObjects())
      if (o->name() == name && o->activeInHierarchy()) return o;
    return nullptr;
  }

 private:
  fs::path dir_;
  std::unique_ptr<plat::HeadlessBackend> backend_;
  std::unique_ptr<eng::World> world_;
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
