// Play without a pointer: the menus by their focus (arrows, Tab, Enter; a pad's d-pad, stick and
// A), the board by its cursor, every press through the script road a player's keys and pad take.
// Covered: each way of pressing plays from the start screen to a won level and on into the next
// one, out through the pause menu; on every menu screen Tab visits each usable button once and the
// arrows lead from any button to every other; the board's shortcuts act only while the board is
// on top; the pointer hides the focus again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/BoardCursor.h"
#include "core/GameManager.h"
#include "core/model/PackProgress.h"
#include "core/solver/Solver.h"
#include "engine/Prefs.h"
#include "engine/Ui.h"
#include "engine/UiFocus.h"
#include "engine/World.h"
#include "tests/e2e/headless_game.h"

namespace {

// One way of pressing: the script lines for the four directions on the board and in menus, the
// press (a tile picked up, a focused button pressed) and back.
struct Controls {
  const char* name;
  const char* up;
  const char* down;
  const char* left;
  const char* right;
  const char* press;
  const char* back;
  // Menus: WASD and Space belong to the board; a keyboard player uses the arrows and Enter there.
  const char* menuUp;
  const char* menuDown;
  const char* menuLeft;
  const char* menuRight;
  const char* menuPress;
};

const Controls kControls[] = {
    {"Arrows", "key Up", "key Down", "key Left", "key Right", "key Enter", "key Escape", "key Up", "key Down",
     "key Left", "key Right", "key Enter"},
    {"WasdAndSpace", "key W", "key S", "key A", "key D", "key Space", "key P", "key Up", "key Down", "key Left",
     "key Right", "key Enter"},
    {"PadDpad", "pad DpadUp", "pad DpadDown", "pad DpadLeft", "pad DpadRight", "pad A", "pad B", "pad DpadUp",
     "pad DpadDown", "pad DpadLeft", "pad DpadRight", "pad A"},
    {"PadStick", "pad StickUp", "pad StickDown", "pad StickLeft", "pad StickRight", "pad A", "pad Start", "pad StickUp",
     "pad StickDown", "pad StickLeft", "pad StickRight", "pad A"},
};

class KeyboardPlay : public ::testing::TestWithParam<Controls> {
 protected:
  void boot(e2e::HeadlessGameOptions options) {
    game_ = std::make_unique<e2e::HeadlessGame>(options);
    game_->start();
  }
  void send(const std::string& line, int settle = 4) {
    ASSERT_TRUE(game_->play(line + "\nwait " + std::to_string(settle) + "\n")) << line;
  }
  std::string focusedName() {
    eng::UiButton* b = eng::UiFocus::focused();
    return b ? b->gameObject().name() : std::string("(none)");
  }
  // Steers the focus to the named button as a player would: the arrow toward it along the
  // longer way first, the other way when that one does not move.
  void focusOn(const std::string& name) {
    const Controls& c = GetParam();
    if (!eng::UiFocus::shown()) send(c.menuDown);
    eng::GameObject* target = nullptr;
    for (eng::UiButton* b : eng::UiFocus::reachable())
      if (b->gameObject().name() == name) target = &b->gameObject();
    ASSERT_NE(target, nullptr) << "no reachable button " << name;
    auto centre = [](eng::GameObject& o) {
      const plat::RectF r = o.getComponent<eng::UiRect>()->screenRect();
      return std::pair{r.x + r.w / 2, r.y + r.h / 2};
    };
    for (int i = 0; i < 16 && focusedName() != name; ++i) {
      eng::UiButton* from = eng::UiFocus::focused();
      ASSERT_NE(from, nullptr);
      const auto [fx, fy] = centre(from->gameObject());
      const auto [tx, ty] = centre(*target);
      const char* across = tx > fx ? c.menuRight : c.menuLeft;
      const char* along = ty > fy ? c.menuUp : c.menuDown;
      const bool wide = std::abs(tx - fx) > std::abs(ty - fy);
      send(wide ? across : along);
      if (eng::UiFocus::focused() == from) send(wide ? along : across);
    }
    ASSERT_EQ(focusedName(), name);
  }
  // Walks the cursor to (x, y) one arrow at a time.
  void cursorTo(BoardCursor& cursor, int x, int y) {
    const Controls& c = GetParam();
    for (int guard = 0; guard < 40 && (cursor.cellX() != x || cursor.cellY() != y); ++guard) {
      if (cursor.cellX() < x)
        send(c.right, 1);
      else if (cursor.cellX() > x)
        send(c.left, 1);
      else if (cursor.cellY() < y)
        send(c.up, 1);
      else
        send(c.down, 1);
    }
    ASSERT_EQ(cursor.cellX(), x);
    ASSERT_EQ(cursor.cellY(), y);
  }
  void playToWin(const SolveResult& solution) {
    const Controls& c = GetParam();
    ASSERT_TRUE(game_->boardReady());
    GameManager* gm = GameManager::instance;
    auto* cursor = game_->shown("GameManager")->getComponent<BoardCursor>();
    ASSERT_NE(cursor, nullptr);
    send(c.right);  // the first key shows the cursor where it is
    ASSERT_TRUE(cursor->shown());
    for (const SolveMove& m : solution.moves) {
      cursorTo(*cursor, m.fromX, m.fromY);
      send(c.press, 1);
      ASSERT_TRUE(cursor->holding()) << "no movable tile picked up at " << m.fromX << "," << m.fromY;
      const char* dir = m.toX > m.fromX ? c.right : m.toX < m.fromX ? c.left : m.toY > m.fromY ? c.up : c.down;
      const int before = gm->movesCount;
      send(dir, 1);
      ASSERT_TRUE(game_->runUntil([&] { return gm->movesCount == before + 1 && !gm->slide.tileAnim; }, 120));
      ASSERT_EQ(cursor->cellX(), m.toX) << "the cursor follows the tile it slid";
    }
    ASSERT_TRUE(game_->runUntil([&] { return gm->winScreen->activeInHierarchy(); }, 1500))
        << "moves " << gm->movesCount;
    game_->frames(90);
  }

  std::unique_ptr<e2e::HeadlessGame> game_;
};

TEST_P(KeyboardPlay, FromTheStartScreenToAWonLevelAndOutThroughThePauseMenu) {
  const Controls& c = GetParam();
  const auto solved = e2e::solveShipped("easy", 1);
  ASSERT_TRUE(solved);
  boot(e2e::HeadlessGameOptions(std::string("keys-") + c.name).startIn(""));
  ASSERT_TRUE(game_->settleIn("main_menu"));
  game_->frames(40);

  focusOn("Play");
  send(c.menuPress);
  ASSERT_TRUE(game_->settleIn("level_packs"));
  game_->frames(10);
  focusOn("easy");
  send(c.menuPress);
  ASSERT_TRUE(game_->settleIn("level_select"));
  game_->frames(10);
  // A fresh install: the focus, shown since the first screen, moves to level 1, the first open
  // level without stars.
  EXPECT_EQ(focusedName(), "1");
  send(c.menuPress);
  ASSERT_TRUE(game_->settleIn("main"));

  playToWin(solved->result);
  EXPECT_EQ(eng::Prefs::getInt("Leveleasy1"), 3) << "the optimal solution earns three stars";
  EXPECT_EQ(GameManager::instance->movesCount, solved->level.optimumMoves);

  // The win screen takes the keys from the board; Next is one of its buttons.
  focusOn("Next");
  send(c.menuPress);
  ASSERT_TRUE(game_->settleIn("main"));
  ASSERT_TRUE(game_->boardReady());
  EXPECT_EQ(GameManager::instance->LevelNumber, 2);

  // Back (or P, or the pad's Start) pauses; the pause menu's focus leads to the main menu.
  send(c.back, 30);
  ASSERT_TRUE(game_->shown("PauseMenu"));
  focusOn("PauseMenu");
  send(c.menuPress);
  EXPECT_TRUE(game_->settleIn("main_menu"));
}

INSTANTIATE_TEST_SUITE_P(Controls, KeyboardPlay, ::testing::ValuesIn(kControls),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- menus in general

class MenuFocus : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = std::make_unique<e2e::HeadlessGame>(
        e2e::HeadlessGameOptions("menu-focus")
            .chooseLevel("easy", 1)
            .stored({{"Leveleasy1", 2}, {"easyCompleted1", 1}, {"Leveleasy2unlocked", 1}})
            .startIn(""));
    game_->start();
    ASSERT_TRUE(game_->settleIn("main_menu"));
    game_->frames(40);
  }
  void send(const std::string& line, int settle = 2) {
    ASSERT_TRUE(game_->play(line + "\nwait " + std::to_string(settle) + "\n"));
  }

  // On the screen shown now: Tab visits every reachable button once before it comes round to one
  // it has been on (a list that scrolls with the focus brings more buttons into reach on the way
  // and moves others under the header), and from the first button the arrows reach every other.
  void checkScreen(const std::string& what) {
    SCOPED_TRACE(what);
    const std::vector<eng::UiButton*> all = eng::UiFocus::reachable();
    ASSERT_GE(all.size(), 1u);
    // A script's click names its button, so no two shown buttons of a screen share a name.
    std::map<std::string, int> names;
    for (eng::GameObject* o : game_->world().sceneObjects()) {
      auto* b = o->getComponent<eng::UiButton>();
      if (b && o->activeInHierarchy() && b->isActiveAndEnabled()) {
        EXPECT_EQ(++names[o->name()], 1) << "two shown buttons named " << o->name();
      }
    }
    send("key Tab");
    ASSERT_TRUE(eng::UiFocus::shown());
    std::vector<eng::UiButton*> visited{eng::UiFocus::focused()};
    std::set<eng::UiButton*> distinct(visited.begin(), visited.end());
    for (int i = 0; i < 100; ++i) {
      send("key Tab");
      if (!distinct.insert(eng::UiFocus::focused()).second) break;
      visited.push_back(eng::UiFocus::focused());
    }
    EXPECT_LT(visited.size(), 100u) << "Tab never came round";
    for (eng::UiButton* b : all) EXPECT_TRUE(distinct.count(b)) << b->gameObject().name() << " skipped by Tab";
    send("key Shift+Tab");
    EXPECT_EQ(eng::UiFocus::focused(), visited.back()) << "Shift+Tab goes back";

    // Arrows: a walk over every button's four neighbours must find them all. The walk goes in the
    // order the buttons are found, never by their addresses, so where it ends (and what the list
    // has scrolled to) is the same from build to build.
    std::set<eng::UiButton*> seen{all.front()};
    std::deque<eng::UiButton*> frontier{all.front()};
    while (!frontier.empty()) {
      eng::UiButton* from = frontier.front();
      frontier.pop_front();
      for (const char* arrow : {"key Up", "key Down", "key Left", "key Right"}) {
        eng::UiFocus::focus(from);
        send(arrow, 1);
        eng::UiButton* to = eng::UiFocus::focused();
        if (to && seen.insert(to).second) frontier.push_back(to);
      }
    }
    for (eng::UiButton* b : all) EXPECT_TRUE(seen.count(b)) << b->gameObject().name() << " cannot be reached by arrows";
  }

  std::unique_ptr<e2e::HeadlessGame> game_;
};

TEST_F(MenuFocus, TabAndArrowsReachEveryButtonOfEveryMenu) {
  checkScreen("main menu");
  ASSERT_TRUE(game_->play("click Play\n"));
  ASSERT_TRUE(game_->settleIn("level_packs"));
  game_->frames(10);
  checkScreen("packs");
  ASSERT_TRUE(game_->play("click easy\n"));
  ASSERT_TRUE(game_->settleIn("level_select"));
  game_->frames(10);
  checkScreen("level select");
  ASSERT_TRUE(game_->play("click 1\n"));
  ASSERT_TRUE(game_->boardReady());
  send("key P", 30);
  ASSERT_TRUE(game_->shown("PauseMenu"));
  checkScreen("pause menu");
}

// A pop-up over a menu: its buttons only, none of the menu's behind it.
TEST_F(MenuFocus, ThePrivacyPopUpKeepsTheFocusToItself) {
  game_ =
      std::make_unique<e2e::HeadlessGame>(e2e::HeadlessGameOptions("menu-focus-popup").consentUnanswered().startIn(""));
  game_->start();
  ASSERT_TRUE(game_->settleIn("main_menu"));
  game_->frames(60);
  ASSERT_FALSE(eng::UiFocus::reachable().empty());
  for (eng::UiButton* b : eng::UiFocus::reachable())
    EXPECT_NE(b->gameObject().name(), "Play") << "the menu's Play lies under the pop-up";
  checkScreen("privacy pop-up");
}

TEST_F(MenuFocus, ThePointerHidesTheFocusAndAPopUpTakesIt) {
  send("key Down");
  ASSERT_TRUE(eng::UiFocus::shown());
  EXPECT_EQ(eng::UiFocus::focused()->gameObject().name(), "Play") << "the main menu's focus starts on Play";
  send("click Play");
  EXPECT_FALSE(eng::UiFocus::shown()) << "a press of the pointer hides the keyboard's focus";
  ASSERT_TRUE(game_->settleIn("level_packs"));
  game_->frames(10);
  ASSERT_TRUE(game_->play("click easy\n"));
  ASSERT_TRUE(game_->settleIn("level_select"));
  game_->frames(10);
  send("key Down");
  const int next = nextLevelToPlay("easy", 40);
  ASSERT_EQ(next, 2) << "level 1 is won, level 2 open";
  EXPECT_EQ(eng::UiFocus::focused()->gameObject().name(), "2") << "the first open level without stars";
}

// The level grid is taller than the screen: the arrows scroll it, so the last row is reached
// without a pointer and its level still opens.
TEST(LevelGridKeys, TheArrowsScrollToTheLastRow) {
  std::map<std::string, int> open;
  for (int n = 1; n <= 40; ++n) open["Leveleasy" + std::to_string(n) + "unlocked"] = 1;
  e2e::HeadlessGame game(
      e2e::HeadlessGameOptions("grid-keys").chooseLevel("easy", 1).stored(open).startIn("level_select"));
  game.start();
  ASSERT_TRUE(game.settleIn("level_select"));
  game.frames(40);
  ASSERT_EQ(game.shown("40") == nullptr || !eng::UiFocus::isReachable(*game.shown("40")->getComponent<eng::UiButton>()),
            true)
      << "level 40 must start below the screen for this to test anything";
  ASSERT_TRUE(game.play("key Down\nwait 2\n"));
  ASSERT_EQ(eng::UiFocus::focused()->gameObject().name(), "1");
  for (int i = 0; i < 12 && eng::UiFocus::focused()->gameObject().name() != "36"; ++i)
    ASSERT_TRUE(game.play("key Down\nwait 2\n"));
  ASSERT_EQ(eng::UiFocus::focused()->gameObject().name(), "36");
  ASSERT_TRUE(game.play("key Right\nwait 2\nkey Right\nwait 2\nkey Right\nwait 2\nkey Right\nwait 2\n"));
  ASSERT_EQ(eng::UiFocus::focused()->gameObject().name(), "40");
  EXPECT_TRUE(eng::UiFocus::isReachable(*eng::UiFocus::focused())) << "the focused level is on screen";
  ASSERT_TRUE(game.play("key Enter\n"));
  ASSERT_TRUE(game.settleIn("main"));
  EXPECT_EQ(eng::Prefs::getInt("SelectedLevel"), 40);
}

// The letters stand for the board's buttons only while the board is on top.
TEST(BoardKeys, ShortcutsActOnlyWhileTheBoardIsOnTop) {
  // A level whose first slide does not win it yet.
  const auto solved = e2e::solveShipped("medium", 1);
  ASSERT_TRUE(solved && solved->result.moves.size() >= 2);
  e2e::HeadlessGame game(e2e::HeadlessGameOptions("board-keys").chooseLevel("medium", 1));
  game.start();
  ASSERT_TRUE(game.boardReady());
  auto send = [&](const std::string& line, int settle) {
    ASSERT_TRUE(game.play(line + "\nwait " + std::to_string(settle) + "\n")) << line;
  };
  GameManager* gm = GameManager::instance;
  // One slide by the pointer; H shows the solution and P pauses.
  const SolveMove& m = solved->result.moves.front();
  ASSERT_TRUE(game.play(e2e::dragCellLine(m) + "wait 40\n"));
  ASSERT_EQ(gm->board.moves().size(), 1u);
  send("key H", 10);
  EXPECT_TRUE(gm->solutionOverlay.solutionShown);
  send("key P", 30);
  ASSERT_TRUE(game.shown("PauseMenu"));
  EXPECT_FALSE(game.shown("KeyboardCursor")) << "the cursor hides under the pause menu";
  // Under the pause menu R and Z reach nothing: the board keeps its slide.
  send("key R", 30);
  send("key Z", 30);
  EXPECT_EQ(gm->board.moves().size(), 1u) << "R or Z acted under the pause menu";
  EXPECT_EQ(gm->movesCount, 1);
  // Back on the board, Ctrl+Z takes the slide back and R restarts.
  send("key Escape", 60);
  ASSERT_FALSE(game.shown("PauseMenu"));
  send("key Ctrl+Z", 40);
  EXPECT_EQ(gm->board.moves().size(), 0u);
  ASSERT_TRUE(game.play(e2e::dragCellLine(m) + "wait 40\n"));
  ASSERT_EQ(gm->movesCount, 1);
  send("key R", 60);
  ASSERT_TRUE(game.boardReady());
  EXPECT_EQ(GameManager::instance->movesCount, 0) << "R restarts the level";
}

}  // namespace
