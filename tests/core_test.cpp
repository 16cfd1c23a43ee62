// The board controller in the real puzzle scene, played through the pointer: drag direction and
// threshold, refused drags, slide arrival, undo, the solution overlay and its hint counter, the
// begin wave's frame counts, pause, the star rule, the level flow, and the star summary.
#include <gtest/gtest.h>

#include <cmath>

#include "core/model/ProgressKeys.h"
#include "core/AnimatedSolve.h"
#include "core/PauseHolds.h"
#include "core/StarCalculator.h"
#include "core/model/LevelManager.h"
#include "engine/Animation.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "puzzle_world.h"

using namespace puzzle;

namespace {

// A vertical pipe alone in the middle with four free neighbours, a crate in the top row, a stone,
// and a start and a finish that are not joined.
LevelData openBoard() {
  return boardFromRows({
      {kStone, kCrate, kEmpty, kEmpty, kEmpty},
      {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty},
      {kEmpty, kEmpty, kVertical, kEmpty, kHorizontal},
      {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty},
      {kStartRight, kEmpty, kEmpty, kEmpty, kFinishLeft},
  });
}

// Start at (0, 4) opening down, finish at (0, 2) opening up; the vertical pipe at (1, 3) must slide
// left into (0, 3) to join them. Its solution names exactly that layout.
LevelData columnBoard() {
  return boardFromRows(
      {
          {kStartDown, kStone, kStone, kStone},
          {kEmpty, kVertical, kStone, kStone},
          {kFinishUp, kStone, kStone, kStone},
          {kStone, kStone, kStone, kStone},
      },
      1, {4 * 0 + 3, kStartDown, 4 * 0 + 2, kVertical, 4 * 0 + 1, kFinishUp});
}

eng::Vec3 rounded(const eng::Vec3& p) { return {std::round(p.x), std::round(p.y), 0}; }

}  // namespace

TEST(Drag, DirectionFollowsTheLongerAxisAndNeedsTheThreshold) {
  PuzzleWorld w({{1, openBoard()}});
  w.skipBeginAnimation();
  ASSERT_EQ(w.gm().slide.dragTreshold, 5.0f) << "a screen without density falls back to 5 pixels";
  EventCounter moves(GameManager::OnTileMove);
  const eng::Vec3 centre = rounded(w.cellPixels(2, 2));

  struct Case {
    float dx, dy;  // pointer travel in pixels (y up)
    bool aims;     // a direction is chosen
    int toX, toY;  // the target cell
  };
  const Case cases[] = {
      {0, 5, true, 2, 3},
      {0, 4, false, 0, 0},
      {5, 0, true, 3, 2},
      {-5, 0, true, 1, 2},
      {0, -5, true, 2, 1},
      {4, 0, false, 0, 0},
      {3, 4, true, 2, 3},
      {4, 3, true, 3, 2},
      {-4, 3, true, 1, 2},
      {3, -4, true, 2, 1},
      {4, -3, true, 3, 2},
      // At exactly 45 degrees the tie goes to the vertical move.
      {5, 5, true, 2, 3},
      {-5, 5, true, 2, 3},
      {5, -5, true, 2, 1},
      {-5, -5, true, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "drag (" << c.dx << ", " << c.dy << ")");
    w.press(centre);
    w.frame();
    ASSERT_TRUE(w.gm().slide.isDrag) << "the press is taken in its first frame";
    w.moveTo(centre + eng::Vec3{c.dx, c.dy, 0});
    w.frame();
    EXPECT_EQ(w.gm().slide.inMove, c.aims);
    if (c.aims) {
      EXPECT_EQ(w.gm().slide.moveEndPosition, (eng::Vec3{static_cast<float>(c.toX), static_cast<float>(c.toY), 0}));
      EXPECT_FALSE(w.gm().slide.tileAnim) << "the slide starts one frame after the aim";
    }
    // Released before the next frame: nothing slides, and the aim does not survive the press.
    w.release();
    w.frame();
    EXPECT_FALSE(w.gm().slide.isDrag);
    EXPECT_FALSE(w.gm().slide.inMove);
    EXPECT_EQ(moves.count, 0);
    EXPECT_EQ(w.tileAt(2, 2)->localPosition(), (eng::Vec3{2, 2, 0}));
  }

  // An aim cut short by the release must not start when another tile is pressed next.
  w.press(centre);
  w.frame();
  w.moveTo(centre + eng::Vec3{0, 20, 0});
  w.frame();
  w.release();
  w.frame();
  w.press(rounded(w.cellPixels(4, 2)));
  w.frame(3);
  w.release();
  w.frame();
  EXPECT_EQ(moves.count, 0);
  EXPECT_EQ(w.idAt(2, 2), kVertical);
  EXPECT_EQ(w.idAt(2, 3), kEmpty);
}

TEST(Drag, SlideStartsAFrameAfterTheAimAcceleratesAndLandsOnTheCell) {
  PuzzleWorld w({{1, openBoard()}});
  w.skipBeginAnimation();
  EventCounter moves(GameManager::OnTileMove);
  eng::GameObject* tile = w.tileAt(2, 2);
  const int id = tile->getComponent<Tile>()->ID;
  const eng::Vec3 centre = rounded(w.cellPixels(2, 2));

  w.press(centre);
  w.frame();
  w.moveTo(centre + eng::Vec3{40, 0, 0});
  w.frame();
  ASSERT_TRUE(w.gm().slide.inMove);
  EXPECT_EQ(moves.count, 0);
  w.frame();
  EXPECT_TRUE(w.gm().slide.tileAnim);
  EXPECT_EQ(moves.count, 1);
  w.frame();
  EXPECT_EQ(tile->localPosition(), (eng::Vec3{2, 2, 0})) << "the first slide frame starts from rest";
  w.frame();
  const float firstStep = tile->localPosition().x - 2;
  EXPECT_GT(firstStep, 0.0f);
  EXPECT_LT(firstStep, 1.0f);
  for (int i = 0; i < 30 && w.gm().slide.tileAnim; ++i) w.frame();
  ASSERT_FALSE(w.gm().slide.tileAnim);

  EXPECT_EQ(tile->localPosition(), (eng::Vec3{3, 2, 0}));
  EXPECT_EQ(w.idAt(3, 2), id);
  EXPECT_EQ(w.idAt(2, 2), kEmpty);
  EXPECT_EQ(w.tileAt(3, 2), tile);
  EXPECT_EQ(w.tileAt(2, 2), nullptr);
  EXPECT_EQ(w.gm().movesCount, 1);
  EXPECT_EQ(w.gm().movesCountText->text(), "1");
  ASSERT_EQ(w.gm().board.moves().size(), 1u);
  const GameManager::Move& m = w.gm().board.moves().top();
  EXPECT_EQ(m.from, (std::array<int, 2>{2, 2}));
  EXPECT_EQ(m.to, (std::array<int, 2>{3, 2}));
  EXPECT_EQ(m.tid, id);
  EXPECT_TRUE(w.gm().undoButton->interactable);
  EXPECT_FALSE(w.gm().slide.movetileDelay);

  // Still held after the slide: the press is used up and nothing more happens until released.
  w.moveTo(centre + eng::Vec3{80, 0, 0});
  w.frame(3);
  EXPECT_EQ(moves.count, 1);
  w.release();
  w.frame();
}

TEST(Drag, RefusedDragsUseThePressUpAndOtherPressesDoNothing) {
  PuzzleWorld w({{1, openBoard()}});
  w.skipBeginAnimation();
  EventCounter moves(GameManager::OnTileMove);

  // The crate in the top row dragged up: the target's y equals the board size.
  const eng::Vec3 crate = rounded(w.cellPixels(1, 4));
  w.press(crate);
  w.frame();
  w.moveTo(crate + eng::Vec3{0, 30, 0});
  w.frame(3);
  EXPECT_TRUE(w.gm().slide.moved);
  EXPECT_FALSE(w.gm().slide.inMove);
  // Dragging on to a free side within the same press changes nothing: the press is spent.
  w.moveTo(crate + eng::Vec3{30, 0, 0});
  w.frame(3);
  EXPECT_EQ(moves.count, 0);
  w.release();
  w.frame();
  EXPECT_FALSE(w.gm().slide.moved);

  // Toward an occupied cell (the stone on its left).
  w.press(crate);
  w.frame();
  w.moveTo(crate + eng::Vec3{-30, 0, 0});
  w.frame(3);
  EXPECT_EQ(moves.count, 0);
  w.release();
  w.frame();

  // A fixed tile and an empty cell take no press at all.
  for (const eng::Vec3& p : {rounded(w.cellPixels(0, 4)), rounded(w.cellPixels(3, 3))}) {
    w.press(p);
    w.frame();
    EXPECT_FALSE(w.gm().slide.isDrag);
    w.release();
    w.frame();
  }

  // After a release the same crate slides right normally.
  w.slide(1, 4, 1, 0);
  EXPECT_EQ(moves.count, 1);
  EXPECT_EQ(w.idAt(2, 4), kCrate);
}

TEST(Undo, ThreeSlidesAndThreeUndosRestoreTheLoadedBoard) {
  PuzzleWorld w({{1, openBoard()}});
  w.skipBeginAnimation();
  const auto loadedIds = w.gm().board.cells();
  const auto loadedTiles = w.gm().TilesGrid.cells;
  EXPECT_FALSE(w.gm().undoButton->interactable) << "nothing to undo yet";

  w.slide(2, 2, 0, 1);  // vertical up to (2, 3)
  w.slide(2, 3, 1, 0);  // then right to (3, 3)
  w.slide(1, 4, 1, 0);  // crate right to (2, 4)
  ASSERT_EQ(w.gm().movesCount, 3);
  ASSERT_EQ(w.idAt(3, 3), kVertical);

  w.gm().Undo();
  EXPECT_EQ(w.idAt(1, 4), kCrate);
  EXPECT_EQ(w.idAt(2, 4), kEmpty);
  EXPECT_EQ(w.tileAt(2, 4), nullptr);
  EXPECT_EQ(w.gm().movesCount, 2);
  EXPECT_EQ(w.gm().movesCountText->text(), "2");
  EXPECT_TRUE(w.gm().undoButton->interactable);
  w.gm().Undo();
  w.gm().Undo();
  EXPECT_EQ(w.gm().board.cells(), loadedIds);
  EXPECT_EQ(w.gm().TilesGrid.cells, loadedTiles);
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y)
      if (eng::GameObject* t = w.tileAt(x, y)) {
        EXPECT_EQ(t->localPosition(), (eng::Vec3{static_cast<float>(x), static_cast<float>(y), 0}));
      }
  EXPECT_EQ(w.gm().movesCount, 0);
  EXPECT_EQ(w.gm().movesCountText->text(), "0");
  EXPECT_FALSE(w.gm().undoButton->interactable);
  EXPECT_EQ(w.gm().lastMove.from, (std::array<int, 2>{2, 2}));
  EXPECT_EQ(w.gm().lastMove.to, (std::array<int, 2>{2, 3}));

  // With the stack empty an undo changes nothing.
  w.gm().Undo();
  EXPECT_EQ(w.gm().movesCount, 0);
  EXPECT_EQ(w.gm().board.cells(), loadedIds);
}

TEST(Undo, RefusedUnderARunningSlide) {
  PuzzleWorld w({{1, openBoard()}});
  w.skipBeginAnimation();
  w.slide(1, 4, 1, 0);  // crate from (1, 4) to (2, 4)
  // The pipe slides up; while it moves, undoing the crate must not touch the board.
  const eng::Vec3 centre = rounded(w.cellPixels(2, 2));
  w.press(centre);
  w.frame();
  w.moveTo(centre + eng::Vec3{0, 30, 0});
  w.frame(3);
  ASSERT_TRUE(w.gm().slide.tileAnim);
  w.gm().Undo();
  EXPECT_EQ(w.idAt(2, 4), kCrate);
  EXPECT_EQ(w.gm().board.moves().size(), 1u);
  for (int i = 0; i < 30 && w.gm().slide.tileAnim; ++i) w.frame();
  w.release();
  w.frame();
  w.gm().Undo();
  EXPECT_EQ(w.idAt(2, 3), kEmpty);
  EXPECT_EQ(w.idAt(2, 2), kVertical);
}

TEST(Ball, RunsOnceThePipeIsCompleteAndLocksUndoAndSolve) {
  PuzzleWorld w({{1, columnBoard()}});
  w.skipBeginAnimation();
  EventCounter rolling(GameManager::OnBallRolling);
  EventCounter accelerated(GameManager::OnBallAccelero);
  eng::UiButton* solve = eng::findObject("Solve")->getComponent<eng::UiButton>();

  w.gm().FastForward();
  EXPECT_EQ(accelerated.count, 0) << "fast-forward before the ball rolls does nothing";
  EXPECT_FALSE(w.gm().fastButton->interactable);
  const int speed = w.gm().ballRun.ballSpeed;

  w.slide(1, 2, -1, 0);
  ASSERT_TRUE(w.gm().ballRun.ballAnim);
  EXPECT_EQ(rolling.count, 1);
  EXPECT_TRUE(w.gm().fastButton->interactable);
  EXPECT_FALSE(w.gm().undoButton->interactable);
  EXPECT_FALSE(solve->interactable);
  ASSERT_EQ(w.gm().ballRun.tilesSplines.size(), 3u) << "start, vertical, finish";
  EXPECT_GT(w.gm().ballRun.ballPath.GetSize(), 0);

  w.gm().Undo();
  EXPECT_EQ(w.idAt(0, 2), kVertical) << "no undo while the ball rolls";
  EXPECT_EQ(w.gm().movesCount, 1);

  w.gm().FastForward();
  EXPECT_EQ(accelerated.count, 1);
  EXPECT_EQ(w.gm().ballRun.ballSpeed, w.gm().ballRun.ballSpeedFastForward);
  EXPECT_NE(speed, w.gm().ballRun.ballSpeed);

  // The ball advances whole positions each frame: ceil(frame time * speed).
  const int before = w.gm().ballRun.ballAnimIterator;
  w.frame();
  const int expectedStep = eng::ceilToInt(eng::Time::deltaTime() * static_cast<float>(w.gm().ballRun.ballSpeed));
  ASSERT_TRUE(w.gm().ballRun.ballAnim);
  EXPECT_EQ(w.gm().ballRun.ballAnimIterator - before, expectedStep);
}

TEST(Pause, FreezesARunningSlideAndTheRollingBall) {
  PuzzleWorld w({{1, columnBoard()}});
  w.skipBeginAnimation();
  eng::GameObject* tile = w.tileAt(1, 2);
  const eng::Vec3 centre = rounded(w.cellPixels(1, 2));
  w.press(centre);
  w.frame();
  w.moveTo(centre + eng::Vec3{-40, 0, 0});
  w.frame(4);  // aim, start, still, first step
  ASSERT_TRUE(w.gm().slide.tileAnim);
  const eng::Vec3 mid = tile->localPosition();
  ASSERT_LT(mid.x, 1.0f);
  ASSERT_GT(mid.x, 0.0f);

  auto unpause = [&] {
    w.gm().pauseMenu->setActive(false);
    eng::Time::setTimeScale(1);
    w.gm().UI_PAUSE.releaseAll();
  };
  w.gm().Pause();
  EXPECT_TRUE(w.gm().pauseMenu->activeSelf());
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  const float step = w.gm().slide.animTileCompletion;
  w.frame(10);
  EXPECT_EQ(tile->localPosition(), mid);
  EXPECT_EQ(w.gm().slide.animTileCompletion, step);
  unpause();
  for (int i = 0; i < 30 && w.gm().slide.tileAnim; ++i) w.frame();
  w.release();
  ASSERT_TRUE(w.gm().ballRun.ballAnim) << "the slide finished the pipe";
  w.frame(2);

  const int at = w.gm().ballRun.ballAnimIterator;
  const eng::Vec3 ball = w.gm().ballObject->localPosition();
  w.gm().Pause();
  w.frame(10);
  EXPECT_EQ(w.gm().ballRun.ballAnimIterator, at);
  EXPECT_EQ(w.gm().ballObject->localPosition(), ball);
  unpause();
  w.frame();
  EXPECT_GT(w.gm().ballRun.ballAnimIterator, at);
}

// Two panels over the board: whichever closes first leaves the board paused under the other, and
// a closer that never paused it (or lets go twice) frees nothing of another's.
TEST(Pause, EachHolderLetsGoOfItsOwnHoldOnly) {
  const int menu = 0, offer = 0, ad = 0;
  struct Step {
    char op;  // h: hold, r: release
    const void* key;
    bool pausedAfter;
  };
  const std::vector<std::vector<Step>> cases = {
      {{'h', &menu, true}, {'h', &offer, true}, {'r', &offer, true}, {'r', &menu, false}},
      {{'h', &menu, true}, {'h', &offer, true}, {'r', &menu, true}, {'r', &offer, false}},
      {{'h', &offer, true}, {'r', &ad, true}, {'r', &offer, false}, {'r', &offer, false}},
      {{'h', &ad, true}, {'h', &ad, true}, {'r', &ad, false}},
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    PauseHolds holds;
    for (std::size_t i = 0; i < cases[c].size(); ++i) {
      const Step& s = cases[c][i];
      if (s.op == 'h')
        holds.hold(s.key);
      else
        holds.release(s.key);
      EXPECT_EQ(static_cast<bool>(holds), s.pausedAfter) << "case " << c << ", step " << i;
    }
  }
  PauseHolds left;
  left.hold(&menu);
  left.hold(&ad);
  left.releaseAll();
  EXPECT_FALSE(left) << "a fresh level starts free";
}

TEST(Solution, ShowingCountsOneHintAndTouchingTheBoardHidesIt) {
  PuzzleWorld w({{1, columnBoard()}});
  w.skipBeginAnimation();
  ASSERT_FALSE(eng::Prefs::hasKey("HintsCount"));
  GameManager& gm = w.gm();
  eng::GameObject* overlay = gm.solutionOverlay.solution.at(0, 2);
  ASSERT_NE(overlay, nullptr) << "one overlay tile per solved-path cell";
  EXPECT_NE(gm.solutionOverlay.solution.at(0, 3), nullptr);
  EXPECT_EQ(gm.solutionOverlay.solution.at(1, 2), nullptr);
  EXPECT_FALSE(overlay->activeSelf());

  gm.ShowSolution();
  EXPECT_TRUE(gm.solutionOverlay.solutionShown);
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_EQ(HintsTracker::hintsCount.get(), 2);
  EXPECT_EQ(eng::Prefs::getInt("OldPlayer"), 1) << "showing the solution marks the player";
  auto* sprite = overlay->getComponent<eng::SpriteRenderer>();
  EXPECT_EQ(sprite->color, gm.solutionOverlay.solutionTileColor);
  EXPECT_EQ(sprite->sortingOrder, 11);
  EXPECT_FALSE(overlay->getComponent<Tile>()->movable);
  auto* pipe = overlay->child(0)->getComponent<eng::SpriteRenderer>();
  EXPECT_EQ(pipe->color, gm.solutionOverlay.solutionPathColor);
  EXPECT_EQ(pipe->sortingOrder, 12);

  gm.ShowSolution();  // the button again hides it, without a hint
  EXPECT_FALSE(gm.solutionOverlay.solutionShown);
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_EQ(HintsTracker::hintsCount.get(), 2);

  // Shown, then a touch on an overlay tile: hidden, one hint used, and no drag begins.
  gm.ShowSolution();
  const eng::Vec3 onOverlay = rounded(w.cellPixels(0, 2));
  w.press(onOverlay);
  w.frame();
  EXPECT_FALSE(gm.solutionOverlay.solutionShown);
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_FALSE(gm.slide.isDrag) << "the overlay tile was hit, and it is not movable";
  w.release();
  w.frame();
  EXPECT_EQ(HintsTracker::hintsCount.get(), 1);

  gm.ShowSolution();
  EXPECT_EQ(HintsTracker::hintsCount.get(), 0);
  gm.ShowSolution();
  gm.ShowSolution();
  EXPECT_EQ(HintsTracker::hintsCount.get(), -1) << "showing never refuses";
  EXPECT_EQ(eng::Prefs::getInt("HintsCount"), -1);
}

TEST(AttentionAnimation, NewPlayersSeeItForTenSecondsOnly) {
  {
    PuzzleWorld w({{1, columnBoard()}});
    w.backend().setFrameSeconds(0.25);
    w.frame(2);
    eng::GameObject* solve = eng::findObject("Solve");
    auto* an = solve->getComponent<eng::Animator>();
    ASSERT_NE(an, nullptr) << "a fresh install animates the solve button";
    EXPECT_TRUE(an->isPlaying());
    w.frame(36);  // 9.5 s of game time in all
    EXPECT_EQ(eng::Prefs::getInt("OldPlayer"), 0);
    w.frame(4);
    EXPECT_EQ(eng::Prefs::getInt("OldPlayer"), 1);
    EXPECT_FALSE(an->isPlaying());
    EXPECT_EQ(solve->localScale().x, 1.0f) << "stopped at rest, not mid-pulse";
  }
  {
    // The mark is stored, so the next level's button stays still.
    PuzzleWorld w({{1, columnBoard()}});
    eng::Prefs::setInt("OldPlayer", 1);
    w.frame(2);
    EXPECT_EQ(eng::findObject("Solve")->getComponent<eng::Animator>(), nullptr);
  }
}

TEST(BeginWave, CountsInFrames) {
  std::vector<std::vector<int>> rows(5, std::vector<int>(5, kStone));
  rows[0][0] = kStartDown;
  rows[2][0] = kFinishUp;
  PuzzleWorld w({{1, boardFromRows(rows)}});
  EventCounter pops(GameManager::TilePop);
  w.frame(5);
  eng::GameObject* first = w.tileAt(0, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->localScale().x, 0.81f, 1e-5f);
  EXPECT_EQ(pops.count, 0);
  w.frame();  // frame 6
  EXPECT_EQ(first->localScale().x, 1.0f);
  EXPECT_EQ(pops.count, 1);
  EXPECT_NEAR(w.tileAt(1, 0)->localScale().x, 0.01f, 1e-6f) << "the next diagonal has not begun";
  EXPECT_NEAR(w.gm().ballObject->localScale().x, 0.01f, 1e-6f) << "the ball follows the top of column 0";
  w.frame(5);  // frame 11: diagonal 1 full
  EXPECT_EQ(pops.count, 3) << "(0, 0) pops once although it stays full size";
  w.frame(34);  // frame 45
  EXPECT_TRUE(w.gm().levelBeginAnim);
  EXPECT_LT(w.tileAt(4, 4)->localScale().x, 1.0f);
  w.frame();  // frame 46
  EXPECT_FALSE(w.gm().levelBeginAnim);
  EXPECT_EQ(w.tileAt(4, 4)->localScale().x, 1.0f);
  EXPECT_EQ(pops.count, 25);
  EXPECT_EQ(w.gm().ballObject->localScale().x, 1.0f);
}

TEST(Stars, ThresholdsAreComputedIn32BitFloats) {
  PuzzleWorld w({{1, columnBoard()}});
  w.skipBeginAnimation();
  GameManager& gm = w.gm();
  const std::string key = progress::starKey("test", 1);
  struct Case {
    int optimum, moves, stored, expected;  // stored/expected 0: key absent
  };
  const Case cases[] = {
      {10, 12, 0, 3},
      {10, 13, 0, 2},
      {10, 14, 0, 2},
      {10, 15, 0, 1},
      {10, 16, 0, 1},
      {10, 17, 0, 0},
      {0, 0, 0, 0},
      {0, 5, 0, 0},
      // A better stored result is never lowered; three stars always overwrite.
      {10, 13, 3, 3},
      {10, 16, 2, 2},
      {10, 12, 1, 3},
      {10, 14, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "optimum " << c.optimum << ", moves " << c.moves << ", stored " << c.stored);
    eng::Prefs::deleteKey(key);
    eng::Prefs::deleteKey("-1Completed1");
    if (c.stored) eng::Prefs::setInt(key, c.stored);
    gm.currentLevel.DataLevel->optimumMoves = c.optimum;
    gm.movesCount = c.moves;
    gm.UI_PAUSE.releaseAll();
    gm.winScreen->setActive(false);
    gm.ShowWinScreen();
    EXPECT_EQ(eng::Prefs::hasKey(key), c.expected != 0);
    EXPECT_EQ(eng::Prefs::getInt(key, 0), c.expected);
    // "test" is no pack, so its index is -1.
    EXPECT_EQ(eng::Prefs::getInt("-1Completed1", 0), 1);
    EXPECT_TRUE(gm.UI_PAUSE);
    EXPECT_TRUE(gm.winScreen->activeSelf());
  }
}

TEST(Flow, WinningTheLastLevelOfAPackAndGoingOn) {
  PuzzleWorld w({{1, columnBoard()}});
  w.skipBeginAnimation();
  GameManager& gm = w.gm();
  const int last = LevelManager::Instance->LevelsOf("easy");
  ASSERT_GT(last, 1);
  int packFinishes = 0, changes = 0;
  GameManager::OnPackFinish.add(&packFinishes, 1, [&](int level, const std::string& pack) {
    EXPECT_EQ(level, last);
    EXPECT_EQ(pack, "Easy");
    ++packFinishes;
  });
  GameManager::OnLevelChange.add(&changes, 1, [&](int, const std::string&) { ++changes; });

  gm.Difficulty = "Easy";  // the pack index and the level count use the lower-cased name
  gm.LevelNumber = last;
  gm.ShowWinScreen();
  EXPECT_EQ(packFinishes, 1);
  EXPECT_EQ(eng::Prefs::getInt("0Completed" + std::to_string(last)), 1);

  eng::Prefs::setInt("SelectedLevel", 7);
  gm.NextLevel();
  EXPECT_EQ(packFinishes, 2) << "the next-level flow raises it again";
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(eng::Prefs::getInt("SelectedLevel"), 7) << "no next level to select";
  for (int i = 0; i < 120 && eng::SceneManager::activeSceneName() == "main"; ++i) w.frame();
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "level_packs");
  GameManager::OnPackFinish.remove(&packFinishes, 1);
  GameManager::OnLevelChange.remove(&changes, 1);
}

TEST(Flow, NextLevelSelectsTheFollowingLevelAndReloadStartsOver) {
  LevelData second = columnBoard();
  PuzzleWorld w({{1, columnBoard()}, {2, second}});
  w.skipBeginAnimation();
  LevelManager::Instance->EasyLevels = 2;  // this world's own manager, gone with it
  w.gm().Difficulty = "easy";
  eng::Prefs::setString("SelectedDifficulty", "test");
  w.gm().NextLevel();
  EXPECT_EQ(eng::Prefs::getInt("SelectedLevel"), 2);
  for (int i = 0; i < 120 && (GameManager::instance == nullptr || GameManager::instance->LevelNumber != 2); ++i)
    w.frame();
  ASSERT_NE(GameManager::instance, nullptr);
  EXPECT_EQ(w.gm().LevelNumber, 2);

  w.skipBeginAnimation();
  w.slide(1, 2, -1, 0);
  ASSERT_TRUE(w.gm().ballRun.ballAnim);
  EventCounter finishes(GameManager::OnBallFinish);
  eng::Ref<GameManager> before(GameManager::instance);
  w.gm().ReloadLevel();
  w.frame();
  ASSERT_NE(GameManager::instance, nullptr);
  EXPECT_FALSE(before) << "a fresh scene, the old controller is gone";
  w.frame(300);
  EXPECT_EQ(finishes.count, 0) << "the abandoned run never finishes";
  EXPECT_EQ(w.gm().movesCount, 0);
  EXPECT_TRUE(w.gm().board.moves().empty());
}

TEST(StarSummary, APackShowsItsWorstLevelAndNoneUntilEachHasOne) {
  PuzzleWorld w({{1, columnBoard()}});
  const eng::SpriteAsset earned{42, 8, 8, "earned"};
  struct Case {
    std::vector<int> stored;  // -1: never played
    int count;
    int shown;
  };
  const Case cases[] = {
      {{3, 2, 3, 3, 3}, 5, 2}, {{3, 3, 0, 3, 3}, 5, 0}, {{3, 3, -1, 3, 3}, 5, 0},
      {{3, 3, 3}, 3, 3},       {{1, 3}, 2, 1},          {{}, 0, 3},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << run);
    const std::string pack = "summary" + std::to_string(run++);
    for (std::size_t i = 0; i < c.stored.size(); ++i)
      if (c.stored[i] >= 0) eng::Prefs::setInt(progress::starKey(pack, static_cast<int>(i) + 1), c.stored[i]);
    eng::GameObject* row = eng::createObject("Row" + pack);
    std::vector<eng::UiImage*> images;
    std::vector<eng::GameObject*> stars;
    for (int i = 0; i < 3; ++i) {
      eng::GameObject* s = eng::createObject("Star", row);
      images.push_back(s->addComponent<eng::UiImage>());
      stars.push_back(s);
    }
    auto* calc = row->addComponentConfigured<StarCalculator>([&](StarCalculator& sc) {
      sc.LevelsCount = c.count;
      sc.difficulty = pack;
      sc.star1 = stars[0];
      sc.star2 = stars[1];
      sc.star3 = stars[2];
      sc.starSprite = earned;
    });
    w.frame();  // its start
    EXPECT_EQ(calc->Summary(), c.shown);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(images[static_cast<std::size_t>(i)]->sprite == earned, i < c.shown) << "star " << i + 1;
  }
}

// The board is framed for its size: the view spans the board's side (one cell more on screens
// taller than 1.8 times their width), the frame moves by half a cell per cell below or above five
// so every board stays centred, the backdrop covers the board, and the begin wave waits for the
// tile with the largest x + y (the first one met, column by column, among equals).
TEST(SetUp, ViewFrameBackdropAndTheWavesLastTile) {
  auto boardOf = [](int n) {
    std::vector<std::vector<int>> rows(static_cast<std::size_t>(n),
                                       std::vector<int>(static_cast<std::size_t>(n), kStone));
    rows[0][0] = kStartDown;
    rows[1][0] = kFinishUp;
    rows[0][static_cast<std::size_t>(n - 1)] = kEmpty;  // the top right corner: the farthest cell is empty
    return boardFromRows(rows);
  };
  struct Case {
    int n, width, height;
    float viewSize;
    float holderX;  // and y: the frame's rest (0.5, 0.5) moved by (5 - n) / 2
  };
  const Case cases[] = {
      {5, 360, 640, 5, 0.5f},    // 1.78: no extra row
      {4, 360, 720, 5, 1.0f},    // 2.0: one cell more
      {6, 1080, 1920, 6, 0.0f},  // 1.78
      {8, 300, 600, 9, -1.0f},   // 2.0
      {5, 500, 900, 5, 0.5f},    // exactly 1.8 is not taller
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " x " << c.n << " on " << c.width << " x " << c.height);
    PuzzleWorld w({{1, boardOf(c.n)}}, "test", 1, c.width, c.height);
    w.frame();
    GameManager& gm = w.gm();
    EXPECT_FLOAT_EQ(eng::Camera::main()->orthographicSize, c.viewSize);
    EXPECT_EQ(gm.tilesHolder->localPosition(), (eng::Vec3{c.holderX, c.holderX, 0}));
    EXPECT_EQ(gm.background->localScale(), (eng::Vec3{float(c.n), float(c.n), 1}));
    // Cells (n - 2, n - 1) and (n - 1, n - 2) tie; the column-by-column walk meets the first one first.
    ASSERT_NE(gm.farthestTile, nullptr);
    EXPECT_EQ(gm.farthestTile, w.tileAt(c.n - 2, c.n - 1));
  }
}

// A level whose file is missing leaves an empty board that nothing can break: no tiles, no wave,
// drags and the board's buttons do nothing, and the scene keeps running.
TEST(SetUp, MissingLevelFileLeavesAnEmptyBoard) {
  PuzzleWorld w({{1, columnBoard()}}, "test", 2);
  w.frame();
  GameManager& gm = w.gm();
  EXPECT_FALSE(gm.currentLevel.DataLevel.has_value());
  EXPECT_FALSE(gm.levelBeginAnim);
  EXPECT_EQ(gm.startTile, nullptr);
  for (eng::GameObject* t : gm.TilesGrid.cells) EXPECT_EQ(t, nullptr);
  EventCounter moves(GameManager::OnTileMove);
  w.press(w.cellPixels(1, 1));
  w.frame();
  w.moveTo(w.cellPixels(1, 2));
  w.frame(5);
  w.release();
  w.frame();
  gm.Undo();
  gm.ShowSolution();
  gm.FastForward();
  w.frame(30);
  EXPECT_EQ(moves.count, 0);
  EXPECT_EQ(gm.movesCount, 0);
  EXPECT_FALSE(gm.ballRun.ballAnim);
  EXPECT_FALSE(gm.undoButton->isInteractable());
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "main");
}

// A scripted move aimed at a point with no tile does nothing; aimed at a tile it slides it.
TEST(FakeMove, OnAnEmptyPointNothingMoves) {
  PuzzleWorld w({{1, columnBoard()}});
  w.skipBeginAnimation();
  GameManager& gm = w.gm();
  EventCounter moves(GameManager::OnTileMove);
  gm.FakeMove(w.cellWorld(0, 2), {0, 2, 0});  // the empty cell
  w.frame(30);
  EXPECT_EQ(moves.count, 0);
  EXPECT_FALSE(gm.slide.tileAnim);
  EXPECT_EQ(gm.slide.moveTile, nullptr);
  EXPECT_EQ(w.idAt(0, 2), kEmpty);

  gm.FakeMove(w.cellWorld(1, 2), {0, 2, 0});  // the vertical pipe, into the gap
  for (int i = 0; i < 120 && (gm.slide.tileAnim || gm.slide.movetileDelay); ++i) w.frame();
  EXPECT_EQ(moves.count, 1);
  EXPECT_EQ(w.idAt(0, 2), kVertical);
  EXPECT_TRUE(gm.ballRun.ballAnim) << "the pipe is complete";
}

// Next on a pack the game does not know (no level count) ends the pack: the pack screen, with
// the pack's end announced and no level chosen.
TEST(Flow, NextLevelOfAnUnknownPackGoesToThePacks) {
  PuzzleWorld w({{1, columnBoard()}});
  w.skipBeginAnimation();
  GameManager& gm = w.gm();
  ASSERT_EQ(gm.Difficulty, "test");
  ASSERT_EQ(LevelManager::Instance->LevelsOf("test"), 0);
  int packFinishes = 0;
  GameManager::OnPackFinish.add(&packFinishes, 1, [&](int level, const std::string& pack) {
    EXPECT_EQ(level, 1);
    EXPECT_EQ(pack, "test");
    ++packFinishes;
  });
  gm.NextLevel();
  GameManager::OnPackFinish.remove(&packFinishes, 1);
  EXPECT_EQ(packFinishes, 1);
  EXPECT_EQ(eng::Prefs::getInt("SelectedLevel"), 1);
  for (int i = 0; i < 120 && eng::SceneManager::activeSceneName() == "main"; ++i) w.frame();
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "level_packs");
}
