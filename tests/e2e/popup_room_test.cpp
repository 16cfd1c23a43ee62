// The puzzle's pause menu and win screen open in the room between its two button bars: at every
// screen shape the layouts are held to, and on a phone with a cut-out and a home bar, neither
// panel covers the dimmed top bar (whose level and moves still show through the dim) or the bar
// under the board.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "core/GameManager.h"
#include "engine/Ui.h"
#include "platform/Log.h"
#include "tests/e2e/headless_game.h"

namespace {

struct Shape {
  const char* name;
  int width, height;
  plat::SafeInsets insets;
};
const Shape kShapes[] = {
    {"1080x1920", 1080, 1920, {}},
    {"960x1704 phone", 960, 1704, {0, 3 * 44, 0, 3 * 34}},
    {"1200x1600", 1200, 1600, {}},
    {"1280x720", 1280, 720, {}},
};

plat::RectF rectOf(eng::GameObject* o) { return o->getComponent<eng::UiRect>()->screenRect(); }

// Screen pixels run upwards: the panel's top must stay under the top bar's lower edge and its
// lower edge over the bottom bar's top.
void expectBetweenTheBars(e2e::HeadlessGame& game, eng::GameObject* panel, const std::string& what) {
  ASSERT_NE(panel, nullptr) << what;
  eng::GameObject* top = game.shown("TopBar");
  eng::GameObject* bottom = game.shown("BottomBar");
  ASSERT_NE(top, nullptr);
  ASSERT_NE(bottom, nullptr);
  const plat::RectF p = rectOf(panel), t = rectOf(top), b = rectOf(bottom);
  EXPECT_LT(p.y + p.h, t.y) << what << ": the panel's top " << p.y + p.h << " reaches the top bar at " << t.y;
  EXPECT_GT(p.y, b.y + b.h) << what << ": the panel's foot " << p.y << " reaches the bottom bar at " << b.y + b.h;
}

class PopUpRoom : public ::testing::TestWithParam<Shape> {};

TEST_P(PopUpRoom, PauseAndWinPanelsStayBetweenTheBars) {
  plat::EngineLog::setEcho(false);
  const Shape& shape = GetParam();
  const auto solved = e2e::solveShipped("easy", 3);
  ASSERT_TRUE(solved);
  e2e::HeadlessGame game(e2e::HeadlessGameOptions(std::string("popup-room-") + std::to_string(shape.width))
                             .screen(shape.width, shape.height)
                             .insets(shape.insets)
                             .chooseLevel("easy", 3));
  game.start();
  ASSERT_TRUE(game.boardReady());
  ASSERT_TRUE(game.play("wait 30\nkey Escape\nwait 60\n"));
  eng::GameObject* pause = game.shown("PauseMenu");
  ASSERT_NE(pause, nullptr);
  expectBetweenTheBars(game, pause->findChild("Panel"), "pause");
  ASSERT_TRUE(game.play("click Resume\nwait 60\n"));

  ASSERT_TRUE(game.play(e2e::solveMovesScript(solved->result.moves)));
  ASSERT_TRUE(game.runUntil([] { return GameManager::instance->winScreen->activeInHierarchy(); }, 3000));
  // The panel swells a little past its size as it opens; it is measured once it has settled.
  game.frames(90);
  expectBetweenTheBars(game, game.shown("WinScreen")->findChild("Panel"), "win");
}

INSTANTIATE_TEST_SUITE_P(Shapes, PopUpRoom, ::testing::ValuesIn(kShapes), [](const auto& info) {
  std::string name;
  for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

}  // namespace
