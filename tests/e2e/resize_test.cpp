// The window's size changes while the game runs, in the middle of a level and in the middle of a
// scene slide: every scene lays itself out again for the new size, so the board stays whole and
// the slide panel never rests over the screen.
#include <string>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "engine/Camera.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "tests/e2e/headless_game.h"
#include "engine/transitions/SlideMaster.h"

namespace {

// Whether every tile of the board lies wholly inside the screen.
::testing::AssertionResult boardOnScreen(int width, int height) {
  GameManager* gm = GameManager::instance;
  eng::Camera* camera = eng::Camera::main();
  if (!gm || !camera) return ::testing::AssertionFailure() << "no board";
  for (int x = 0; x < gm->TilesGrid.size(); ++x)
    for (int y = 0; y < gm->TilesGrid.size(); ++y) {
      eng::GameObject* tile = gm->TilesGrid.at(x, y);
      if (!tile) continue;
      const eng::Vec3 c = tile->worldPosition();
      const eng::Vec3 low = camera->worldToScreenPoint(c - eng::Vec3{0.5f, 0.5f, 0});
      const eng::Vec3 high = camera->worldToScreenPoint(c + eng::Vec3{0.5f, 0.5f, 0});
      if (low.x < -0.5f || low.y < -0.5f || high.x > width + 0.5f || high.y > height + 0.5f)
        return ::testing::AssertionFailure() << "tile (" << x << ", " << y << ") reaches " << low.x << ".." << high.x
                                             << " across a screen " << width << " wide";
    }
  return ::testing::AssertionSuccess();
}

// The slide panel's rectangle on screen overlaps the screen, while it is shown.
bool panelCovers(int width, int height) {
  SlideMaster* s = SlideMaster::instance;
  if (!s || !s->Panel || !s->Panel->activeInHierarchy()) return false;
  const plat::RectF r = s->Panel->getComponent<eng::UiRect>()->screenRect();
  return r.x < width - 0.5f && r.x + r.w > 0.5f && r.y < height - 0.5f && r.y + r.h > 0.5f;
}

// Mid-level, the window goes narrower than a phone, back, then wide: the camera is fitted again
// each time and a drag still lands on the tile under the finger.
TEST(Resize, MidLevelTheBoardIsFittedAgainAndStillTakesDrags) {
  auto solved = e2e::solveShipped("medium", 9);
  ASSERT_TRUE(solved && solved->result.moves.size() >= 2);
  e2e::HeadlessGame game(e2e::HeadlessGameOptions("resize-board").chooseLevel("medium", 9).stored({{"OldPlayer", 1}}));
  game.start();
  ASSERT_TRUE(game.boardReady());
  ASSERT_EQ(GameManager::instance->GridSize, 5);
  EXPECT_TRUE(boardOnScreen(540, 960));

  struct Case {
    int w, h;
    float cameraSize;  // the board's size, one more on tall screens, more where columns would go
  };
  for (const Case c : {Case{300, 960, 8.64f}, Case{540, 960, 5}, Case{1080, 2160, 6}, Case{960, 540, 5}}) {
    ASSERT_TRUE(game.play("resize " + std::to_string(c.w) + " " + std::to_string(c.h) + "\nwait 2\n"));
    EXPECT_NEAR(eng::Camera::main()->orthographicSize, c.cameraSize, 1e-4) << c.w << "x" << c.h;
    EXPECT_TRUE(boardOnScreen(c.w, c.h)) << c.w << "x" << c.h;
  }
  ASSERT_TRUE(game.play("resize 300 960\nwait 2\n"));
  const SolveMove& first = solved->result.moves.front();
  ASSERT_TRUE(game.play(e2e::dragCellLine(first) + "wait 40\n"));
  EXPECT_EQ(GameManager::instance->movesCount, 1) << "the drag missed the tile on the narrow screen";
  EXPECT_NE(GameManager::instance->TilesGrid.at(first.toX, first.toY), nullptr);
}

// The slide panel rests off-screen at the width the run started with; a wider window used to show
// it over the left part of the screen, where it swallowed the clicks. Also resized mid-slide.
TEST(Resize, TheSlidePanelStaysOffTheScreenAndClicksGetThrough) {
  e2e::HeadlessGame game(e2e::HeadlessGameOptions("resize-slide").startIn("main_menu").stored({{"OldPlayer", 1}}));
  game.start();
  ASSERT_TRUE(game.settleIn("main_menu"));
  ASSERT_TRUE(game.play("wait 60\nclick Play\n"));
  ASSERT_TRUE(game.settleIn("level_packs"));
  EXPECT_FALSE(panelCovers(540, 960));

  ASSERT_TRUE(game.play("resize 1200 960\nwait 2\n"));
  EXPECT_FALSE(panelCovers(1200, 960)) << "the parked panel shows on the wider screen";
  ASSERT_TRUE(game.play("click easy\n"));
  ASSERT_TRUE(game.settleIn("level_select")) << "the click on the pack never got through";
  EXPECT_FALSE(panelCovers(1200, 960));

  // Halfway through the slide into a level the window narrows, then widens again.
  ASSERT_TRUE(game.play("click 1\nwait 10\nresize 400 960\nwait 10\nresize 900 700\n"));
  ASSERT_TRUE(game.boardReady()) << game.world().activeSceneName() << " slide " << SlideMaster::slideInProgress;
  EXPECT_FALSE(panelCovers(900, 700)) << "the panel stopped on the screen after the slide";
  EXPECT_TRUE(boardOnScreen(900, 700));
}

// The level editor lays out its board for the screen too: resized, it shows what it would show
// had it started at the new size.
TEST(Resize, TheEditorLaysOutItsBoardAsAFreshStartAtTheNewSizeWould) {
  auto cameraSizeAt = [](int w, int h, bool resizedFromDefault) {
    e2e::HeadlessGame game(e2e::HeadlessGameOptions("resize-editor")
                               .screen(resizedFromDefault ? 540 : w, resizedFromDefault ? 960 : h)
                               .startIn("editor"));
    game.start();
    EXPECT_TRUE(game.settleIn("editor"));
    EXPECT_TRUE(game.play("wait 5\n"));
    if (resizedFromDefault) {
      EXPECT_TRUE(game.play("resize " + std::to_string(w) + " " + std::to_string(h) + "\nwait 2\n"));
    }
    return eng::Camera::main() ? eng::Camera::main()->orthographicSize : 0.0f;
  };
  for (const auto& [w, h] : {std::pair{300, 960}, std::pair{960, 540}}) {
    const float fresh = cameraSizeAt(w, h, false);
    EXPECT_GT(fresh, 0);
    EXPECT_FLOAT_EQ(cameraSizeAt(w, h, true), fresh) << w << "x" << h;
  }
  EXPECT_NE(cameraSizeAt(300, 960, false), cameraSizeAt(540, 960, false)) << "the case shows nothing";
}

}  // namespace
