// The tutorial script on a real board: its level check, gliding and key-frame timing, blocking
// and scripted moves, and its subscriptions to the board's move event, which must never outlive
// it, even when a scripted move stops it inside its own step.
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "core/rules/SlideRules.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialLesson.h"
#include "core/solver/Solver.h"
#include "puzzle_world.h"
#include "tests/catalogue_fixture.h"

using namespace puzzle;

namespace {

LevelData board() {
  return boardFromRows({
      {kStone, kCrate, kEmpty, kEmpty, kEmpty},
      {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty},
      {kEmpty, kEmpty, kVertical, kEmpty, kEmpty},
      {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty},
      {kStartRight, kEmpty, kEmpty, kEmpty, kFinishLeft},
  });
}

using KeyFrame = Tutorial::KeyFrame;

KeyFrame glide(eng::Vec3 from, eng::Vec3 to, float seconds, bool blockInput = false) {
  return KeyFrame{from, to, seconds, false, {}, blockInput};
}

Tutorial* addTutorial(const std::string& pack, int level, std::vector<KeyFrame> frames) {
  eng::GameObject* o = eng::createObject("TestTutorial");
  return o->addComponentConfigured<Tutorial>([&](Tutorial& t) {
    t.levelGroup = pack;
    t.levelNumber = level;
    t.frames = std::move(frames);
  });
}

struct TutorialTest : ::testing::Test {
  PuzzleWorld w{{{1, board()}}};
  std::size_t baseline = 0;
  void SetUp() override {
    w.skipBeginAnimation();
    w.backend().setFrameSeconds(0.25);
    baseline = GameManager::OnTileMove.listenerCount();
  }
};

}  // namespace

TEST_F(TutorialTest, OnAnotherLevelItHidesAndLeavesTheInputAlone) {
  EXPECT_FALSE(eng::findObject("TutorialSlide")) << "the scene's own tutorial belongs to easy 1";
  InputManager::IsFaking = true;
  Tutorial* t = addTutorial("test", 2, {glide({}, {1, 0, 0}, 1, false)});
  Tutorial* caseDiffers = addTutorial("Test", 1, {glide({}, {1, 0, 0}, 1, false)});
  w.frame();
  EXPECT_FALSE(t->gameObject().activeSelf());
  EXPECT_FALSE(caseDiffers->gameObject().activeSelf()) << "the pack name is compared exactly";
  EXPECT_TRUE(InputManager::IsFaking);
  InputManager::IsFaking = false;
}

TEST_F(TutorialTest, OneKeyFrameLoopsAndThePlayersFirstMoveStopsIt) {
  Tutorial* t = addTutorial("test", 1, {glide({0, 0, 0}, {2, 0, 0}, 2)});
  eng::GameObject& hand = t->gameObject();
  w.frame(4);  // 1 s in
  EXPECT_NEAR(hand.worldPosition().x, 1.0f, 1e-5f);
  EXPECT_EQ(GameManager::OnTileMove.listenerCount(), baseline) << "not listening before the first change";
  w.frame(4);  // 2 s: equal to the duration, not past it
  EXPECT_NEAR(hand.worldPosition().x, 2.0f, 1e-5f);
  EXPECT_EQ(t->frameCounter, 0);
  EXPECT_EQ(GameManager::OnTileMove.listenerCount(), baseline);
  w.frame();  // 2.25 s: ends, starts again 0.25 s late, back at the start
  EXPECT_NEAR(t->currentTime, -0.25f, 1e-5f);
  EXPECT_NEAR(hand.worldPosition().x, 0.0f, 1e-5f);
  EXPECT_EQ(GameManager::OnTileMove.listenerCount(), baseline + 1);
  w.frame(10);  // a second round: one more subscription
  EXPECT_EQ(GameManager::OnTileMove.listenerCount(), baseline + 2);
  EXPECT_TRUE(hand.activeSelf());

  w.slide(1, 4, 1, 0);
  EXPECT_FALSE(hand.activeSelf());
  EXPECT_EQ(GameManager::OnTileMove.listenerCount(), baseline) << "every subscription removed";
  EXPECT_FALSE(InputManager::IsFaking);
}

TEST_F(TutorialTest, ABlockingKeyFrameShutsThePlayerOutAndEndsWithItsScriptedMove) {
  KeyFrame scripted{{0, 0, 0}, {0, 0, 0}, 1.0f, true, {w.cellWorld(1, 4), {2, 4, 0}}, true};
  Tutorial* t = addTutorial("test", 1, {glide({}, {}, 0.5f), scripted});
  w.frame(3);  // 0.75 s: the blocking frame has begun
  ASSERT_EQ(t->frameCounter, 1);
  w.frame();  // its first step switches faking on
  EXPECT_TRUE(InputManager::IsFaking);

  // The player tries to slide the vertical pipe meanwhile: the board sees no pointer.
  EventCounter moves(GameManager::OnTileMove);
  const eng::Vec3 pipe = w.cellPixels(2, 2);
  w.press(pipe);
  w.frame();
  w.moveTo(pipe + eng::Vec3{0, 40, 0});
  w.frame();
  EXPECT_FALSE(w.gm().slide.isDrag);
  EXPECT_EQ(moves.count, 0);

  w.frame(3);  // past its 1 s: the board performs the move
  EXPECT_EQ(moves.count, 1);
  ASSERT_EQ(t->frames.size(), 1u) << "the scripted key frame is dropped";
  EXPECT_EQ(t->frameCounter, 0);
  EXPECT_TRUE(t->gameObject().activeSelf()) << "nobody was listening when the scripted move was raised";
  EXPECT_EQ(GameManager::OnTileMove.listenerCount(), baseline + 1 + 1) << "the counter's own, and the tutorial's";
  w.release();
  for (int i = 0; i < 20 && w.gm().slide.tileAnim; ++i) w.frame();
  EXPECT_EQ(w.idAt(2, 4), kCrate);
  EXPECT_EQ(w.gm().movesCount, 1) << "a scripted move counts like the player's";
  EXPECT_FALSE(InputManager::IsFaking);
  EXPECT_EQ(w.idAt(2, 2), kVertical);
}

TEST_F(TutorialTest, StoppingInsideItsOwnStepLeavesNoSubscriptionBehind) {
  // C then A change to key frames without a scripted move, so the tutorial listens when B's move
  // is raised: it stops inside its own step, which then still changes back to C.
  KeyFrame scripted{{}, {}, 0.25f, true, {w.cellWorld(1, 4), {2, 4, 0}}, false};
  Tutorial* t = addTutorial("test", 1, {glide({}, {}, 0.25f), glide({}, {}, 0.25f), scripted});
  for (int i = 0; i < 10 && t->gameObject().activeSelf(); ++i) w.frame();
  EXPECT_FALSE(t->gameObject().activeSelf());
  EXPECT_EQ(t->frames.size(), 2u);
  EXPECT_EQ(GameManager::OnTileMove.listenerCount(), baseline);
  for (int i = 0; i < 20 && w.gm().slide.tileAnim; ++i) w.frame();
  EXPECT_EQ(w.idAt(2, 4), kCrate);
}

TEST_F(TutorialTest, AnOvershootDelaysTheNextKeyFrame) {
  w.backend().setFrameSeconds(0.3);
  Tutorial* t = addTutorial("test", 1, {glide({0, 0, 0}, {1, 0, 0}, 0.3f), glide({5, 0, 0}, {6, 0, 0}, 1)});
  w.frame();
  EXPECT_EQ(t->frameCounter, 0) << "equal to the duration does not end it";
  w.frame();
  EXPECT_EQ(t->frameCounter, 1);
  EXPECT_NEAR(t->currentTime, -0.3f, 1e-5f);
  EXPECT_NEAR(t->gameObject().worldPosition().x, 5.0f, 1e-5f) << "the new key frame starts at its beginning";
  w.frame();
  EXPECT_NEAR(t->gameObject().worldPosition().x, 5.0f, 1e-5f) << "0.3 s late";
  w.frame();
  EXPECT_NEAR(t->gameObject().worldPosition().x, 5.3f, 1e-5f);
}

TEST(TutorialScene, EasyLevelOnePointsAtTheSlideThatSolvesIt) {
  PuzzleWorld w({}, "easy", 1);
  w.skipBeginAnimation();
  eng::GameObject* hand = eng::findObject("TutorialSlide");
  ASSERT_NE(hand, nullptr);
  auto* t = hand->getComponent<Tutorial>();
  ASSERT_GE(t->frames.size(), 2u);
  // Level 1 is solved by the horizontal pipe at (2, 2) sliding down into (2, 1).
  auto near = [](const eng::Vec3& a, const eng::Vec3& b) { return (a - b).magnitude() < 1e-4f; };
  bool glidesDown = false;
  for (const KeyFrame& k : t->frames)
    if (near(k.from, w.cellWorld(2, 2)) && near(k.to, w.cellWorld(2, 1))) glidesDown = true;
  EXPECT_TRUE(glidesDown);
  for (const KeyFrame& k : t->frames) {
    EXPECT_FALSE(k.blockInput) << "the player stays in control";
    EXPECT_FALSE(k.removeOnEnd);
  }
  eng::GameObject* hint = eng::findObject("Label_tutorial_slide");
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->activeSelf());

  w.slide(2, 2, 0, -1);
  w.frame();
  EXPECT_FALSE(hand->activeSelf());
  EXPECT_FALSE(hint->activeInHierarchy()) << "the hint goes with the hand";
  EXPECT_TRUE(w.gm().ballRun.ballAnim);
}

// The booster tutorial's hand must show the first slide of a shortest answer: a slide that only
// drops a tile into its solved cell can break the pipe elsewhere and cost the player stars.
TEST(TutorialScene, BoosterLevelShowsTheFirstSlideOfAShortestAnswer) {
  PuzzleWorld w({}, "medium", 1);
  w.skipBeginAnimation();
  eng::GameObject* hand = eng::findObject("TutorialBooster");
  ASSERT_NE(hand, nullptr);
  auto* t = hand->getComponent<Tutorial>();
  ASSERT_GE(t->frames.size(), 2u);
  const KeyFrame* glide = nullptr;
  for (const KeyFrame& k : t->frames)
    if ((k.to - k.from).magnitude() > 1e-3f) glide = &k;
  ASSERT_NE(glide, nullptr) << "the hand never glides";

  const int n = w.gm().board.size();
  auto cellAt = [&](const eng::Vec3& p) -> std::pair<int, int> {
    for (int x = 0; x < n; ++x)
      for (int y = 0; y < n; ++y)
        if ((w.cellWorld(static_cast<float>(x), static_cast<float>(y)) - p).magnitude() < 1e-3f) return {x, y};
    return {-1, -1};
  };
  const auto [fx, fy] = cellAt(glide->from);
  const auto [tx, ty] = cellAt(glide->to);
  ASSERT_GE(fx, 0);
  ASSERT_GE(tx, 0);

  // Play the shown slide, then the rest of a shortest answer from there: the level must still
  // be won in its optimum, with three stars.
  const LevelData& record = *w.gm().currentLevel.DataLevel;
  LevelData after = record;
  std::swap(after.GridPos[static_cast<std::size_t>(fx * n + fy)], after.GridPos[static_cast<std::size_t>(tx * n + ty)]);
  ASSERT_EQ(after.GridPos[static_cast<std::size_t>(fx * n + fy)], 0) << "the hand slides a tile into an empty cell";
  const SolveResult rest = solveLevel(after, testcat::catalogue().flags);
  ASSERT_EQ(rest.status, SolveStatus::Solved);
  EXPECT_EQ(rest.optimum + 1, record.optimumMoves);
}

// Which level teaches boosters is read from the assets folder of each run: a process that boots
// the shipped levels and then a folder of its own (or the other way round) must see each folder's
// own first booster level, not the one that happened to come first.
TEST(TutorialScene, BoosterLessonFollowsEachRunsAssets) {
  // Easy 2 of this folder is its first level with a booster: slide it left to finish the pipe.
  const LevelData ownBooster = boardFromRows({{kStone, kStone, kStone, kStone},
                                              {kFinishDown, kStone, kStone, kStone},
                                              {kEmpty, 15 /* booster, vertical */, kStone, kStone},
                                              {10 /* start, upward */, kStone, kStone, kStone}},
                                             1, {0, 10, 1, 15, 2, 12});
  auto boosterHand = [](PuzzleWorld& w) -> Tutorial* {
    w.skipBeginAnimation();
    eng::GameObject* hand = eng::findObject("TutorialBooster");
    return hand && hand->activeSelf() ? hand->getComponent<Tutorial>() : nullptr;
  };
  for (const bool shippedFirst : {true, false}) {
    SCOPED_TRACE(shippedFirst ? "shipped levels first" : "own folder first");
    for (int run = 0; run < 2; ++run) {
      if ((run == 0) == shippedFirst) {
        PuzzleWorld w({}, "medium", 1);
        Tutorial* t = boosterHand(w);
        ASSERT_NE(t, nullptr) << "no booster lesson on the shipped medium 1";
        EXPECT_EQ(t->levelGroup, "medium");
      } else {
        PuzzleWorld w({{2, ownBooster}}, "easy", 2);
        Tutorial* t = boosterHand(w);
        ASSERT_NE(t, nullptr) << "no booster lesson on the folder's easy 2";
        EXPECT_EQ(t->levelGroup, "easy");
        EXPECT_EQ(t->levelNumber, 2);
      }
    }
  }
}

// The teaching search stops on its state bound alone: too small a bound shows no hand, on any
// machine; a sufficient one shows the first slide of a shortest answer.
TEST(TutorialLesson, TeachingSearchIsBoundByStates) {
  PuzzleWorld w({}, "medium", 1);
  w.skipBeginAnimation();
  const Level& level = w.gm().currentLevel;
  const auto& flags = testcat::catalogue().flags;
  EXPECT_FALSE(findTeachingMove(level, w.gm().board, flags, 1));
  const auto move = findTeachingMove(level, w.gm().board, flags, 200000);
  ASSERT_TRUE(move);
  LevelData after = *level.DataLevel;
  const int n = after.LevelGrid;
  ASSERT_TRUE(isLegalSlide(after.GridPos, n, move->fromX, move->fromY, move->toX, move->toY, flags));
  applySlide(after.GridPos, n, move->fromX, move->fromY, move->toX, move->toY);
  const SolveResult rest = solveLevel(after, flags);
  ASSERT_EQ(rest.status, SolveStatus::Solved);
  EXPECT_EQ(rest.optimum + 1, level.DataLevel->optimumMoves);
}
