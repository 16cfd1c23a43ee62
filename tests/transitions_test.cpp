// The slide transition: cover from one side, load behind the panel, uncover to the other side.
#include <gtest/gtest.h>

#include "engine/Ui.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "tests/engine_fakes.h"
#include "engine/transitions/SlideMaster.h"

namespace {

// One frame as the test saw it after it ran.
struct Frame {
  float panelX;
  std::string scene;
  bool inProgress;
};

class SlideMasterTest : public ::testing::Test {
 protected:
  fake::Platform fakes;
  std::unique_ptr<eng::World> world;
  SlideMaster* slides = nullptr;
  std::vector<std::string> built;

  // The fake screen is 1080 x 1920, the canvas's reference size: one canvas unit is one pixel.
  static constexpr float kWidth = 1080;

  void SetUp() override {
    plat::EngineLog::setEcho(false);
    SlideMaster::instance = nullptr;
    SlideMaster::slideInProgress = false;
    world = std::make_unique<eng::World>(fakes.platform);
    for (const char* name : {"menu", "packs", "levels"}) {
      world->registerScene(name, int(built.size()), [this, name] {
        built.push_back(name);
        eng::createObject(std::string(name) + "Root");
      });
    }
    world->loadSceneNow("menu");
    slides = SlideMaster::CreateRunObject(0.5f, eng::Color::hex(0x15202C));
    world->runFrame();  // the markers are read when the slide master starts
  }
  void TearDown() override {
    world.reset();
    SlideMaster::instance = nullptr;
    SlideMaster::slideInProgress = false;
  }

  Frame step() {
    world->runFrame();
    return {slides->Panel->worldPosition().x, world->activeSceneName(), SlideMaster::slideInProgress};
  }
  std::vector<Frame> runUntilIdle(int limit = 200) {
    std::vector<Frame> frames;
    do {
      frames.push_back(step());
    } while (SlideMaster::slideInProgress && int(frames.size()) < limit);
    return frames;
  }
  static int loadFrame(const std::vector<Frame>& frames, const std::string& scene) {
    for (std::size_t i = 0; i < frames.size(); ++i)
      if (frames[i].scene == scene) return int(i);
    return -1;
  }
};

TEST_F(SlideMasterTest, MarkersSitOneScreenWidthEitherSideAndThePanelWaitsOnTheLeft) {
  EXPECT_EQ(SlideMaster::instance, slides);
  EXPECT_EQ(slides->Zero, (eng::Vec3{0, 0, 0}));
  EXPECT_EQ(slides->Left, (eng::Vec3{-kWidth, 0, 0}));
  EXPECT_EQ(slides->Right, (eng::Vec3{kWidth, 0, 0}));
  EXPECT_EQ(slides->Panel->worldPosition(), slides->Left);
  EXPECT_TRUE(slides->gameObject().survivesSceneLoad());

  // A second one destroys its own object and leaves the first in charge.
  eng::Ref<eng::GameObject> second(&SlideMaster::CreateRunObject(0.5f, eng::Color::black())->gameObject());
  world->runFrame();
  EXPECT_FALSE(second);
  EXPECT_EQ(SlideMaster::instance, slides);
}

// A way out names its scene and its side: through the slide master while one is awake, else
// straight to the scene, as in a world built without one.
TEST_F(SlideMasterTest, GoingOnOrBackSlidesFromItsSideOrLoadsWithoutASlideMaster) {
  SlideMaster::GoBackTo("packs");
  EXPECT_TRUE(SlideMaster::slideInProgress);
  EXPECT_EQ(SlideMaster::lastDirection, SlideMaster::dir::LEFT);
  runUntilIdle();
  EXPECT_EQ(world->activeSceneName(), "packs");
  SlideMaster::GoOnTo("levels");
  EXPECT_EQ(SlideMaster::lastDirection, SlideMaster::dir::RIGHT);
  runUntilIdle();
  EXPECT_EQ(world->activeSceneName(), "levels");

  SlideMaster::instance = nullptr;
  SlideMaster::GoOnTo("menu");
  EXPECT_FALSE(SlideMaster::slideInProgress);
  world->runFrame();
  EXPECT_EQ(world->activeSceneName(), "menu");
  SlideMaster::GoBackTo("packs");
  world->runFrame();
  EXPECT_EQ(world->activeSceneName(), "packs");
}

TEST_F(SlideMasterTest, SlideFromRightCoversThenLoadsThenLeavesToTheLeft) {
  slides->SlideFromRight("packs");
  EXPECT_TRUE(SlideMaster::slideInProgress);
  EXPECT_EQ(SlideMaster::lastDirection, SlideMaster::dir::RIGHT);
  EXPECT_TRUE(slides->Panel->activeSelf());
  EXPECT_EQ(slides->Panel->worldPosition().x, kWidth);

  const std::vector<Frame> frames = runUntilIdle();
  const int loaded = loadFrame(frames, "packs");
  ASSERT_GE(loaded, 0);
  // At 60 frames a second a 0.5 s slide covers in 30 frames, holds to progress 1.1 (about 3 more)
  // and 3 frames after that, then loads.
  EXPECT_GE(loaded, 34);
  EXPECT_LE(loaded, 38);
  EXPECT_EQ(built, (std::vector<std::string>{"menu", "packs"}));
  // The panel moves leftward only, and covers the screen exactly for the frames before the load.
  for (int i = 1; i < loaded; ++i) EXPECT_LE(frames[std::size_t(i)].panelX, frames[std::size_t(i - 1)].panelX) << i;
  EXPECT_GT(frames[10].panelX, 0);
  EXPECT_EQ(frames[std::size_t(loaded - 1)].panelX, 0);
  EXPECT_EQ(frames[std::size_t(loaded - 4)].panelX, 0);

  // Uncovering goes on leftward to one screen width left of the covering point, then the panel
  // parks on the left and the slide is over.
  for (std::size_t i = std::size_t(loaded) + 1; i + 1 < frames.size(); ++i)
    EXPECT_LE(frames[i].panelX, frames[i - 1].panelX) << i;
  EXPECT_EQ(frames[frames.size() - 2].panelX, -kWidth);
  EXPECT_FALSE(frames.back().inProgress);
  EXPECT_EQ(slides->Panel->worldPosition(), slides->Left);
  const int uncovering = int(frames.size()) - loaded;
  // The slide out runs the same course: 30 frames, the margin, three frames, then the park.
  EXPECT_GE(uncovering, 35);
  EXPECT_LE(uncovering, 40);
}

// A window being resized, or a slow machine, can hold frames long enough for one step of the slide
// to jump past its end; the panel must still end each half exactly where it was going, or a strip
// of the screen stays uncovered during the load and a strip of panel stays after it.
TEST_F(SlideMasterTest, LongFramesStillEndEachHalfOfTheSlideExactly) {
  fakes.clock.step = 0.3;  // under the game's longest step, so a 0.5 s half takes two steps
  slides->SlideFromRight("packs");
  const std::vector<Frame> frames = runUntilIdle();
  const int loaded = loadFrame(frames, "packs");
  ASSERT_GE(loaded, 1);
  EXPECT_EQ(frames[std::size_t(loaded - 1)].panelX, 0) << "the screen was not covered for the load";
  ASSERT_GE(frames.size(), 2u);
  EXPECT_EQ(frames[frames.size() - 2].panelX, -kWidth) << "the panel stopped short on its way out";
  EXPECT_FALSE(frames.back().inProgress);
  EXPECT_EQ(slides->Panel->worldPosition(), slides->Left);
}

// The window can change size between the frame that builds the slide master and its start, before
// it listens for resizes: it still parks the panel one whole screen off to the left.
TEST_F(SlideMasterTest, AResizeBeforeItStartsIsNotMissed) {
  world.reset();
  SlideMaster::instance = nullptr;
  world = std::make_unique<eng::World>(fakes.platform);
  world->registerScene("menu", 0, [] { eng::createObject("menuRoot"); });
  world->registerScene("packs", 1, [] { eng::createObject("packsRoot"); });
  world->loadSceneNow("menu");
  world->runFrame();
  slides = SlideMaster::CreateRunObject(0.5f, eng::Color::hex(0x15202C));
  fakes.renderer.w = 1400;  // the canvas keeps one unit a pixel: the height still rules the scale
  world->runFrame();
  EXPECT_EQ(slides->Left, (eng::Vec3{-1400, 0, 0}));
  EXPECT_EQ(slides->Right, (eng::Vec3{1400, 0, 0}));
  slides->SlideFromRight("packs");
  const std::vector<Frame> frames = runUntilIdle();
  ASSERT_GE(frames.size(), 2u);
  EXPECT_EQ(frames[frames.size() - 2].panelX, -1400) << "the panel left a strip of itself on the screen";
  const plat::RectF parked = slides->Panel->getComponent<eng::UiRect>()->screenRect();
  EXPECT_LE(parked.x + parked.w, 0.5f) << "the parked panel shows at the left edge";
}

TEST_F(SlideMasterTest, SlideFromLeftLeavesToTheRightThenParksLeft) {
  slides->SlideFromLeft("levels");
  EXPECT_EQ(slides->Panel->worldPosition().x, -kWidth);
  const std::vector<Frame> frames = runUntilIdle();
  const int loaded = loadFrame(frames, "levels");
  ASSERT_GE(loaded, 0);
  for (std::size_t i = std::size_t(loaded) + 1; i + 1 < frames.size(); ++i)
    EXPECT_GE(frames[i].panelX, frames[i - 1].panelX) << i;
  EXPECT_EQ(frames[frames.size() - 2].panelX, kWidth);
  EXPECT_EQ(slides->Panel->worldPosition(), slides->Left);
  EXPECT_EQ(SlideMaster::lastDirection, SlideMaster::dir::LEFT);
}

TEST_F(SlideMasterTest, ASecondRequestDuringASlideOnlyMovesThePanelBack) {
  slides->SlideFromRight("packs");
  for (int i = 0; i < 10; ++i) step();
  const float midway = slides->Panel->worldPosition().x;
  EXPECT_LT(midway, kWidth);
  slides->SlideFromRight("levels");
  EXPECT_EQ(slides->Panel->worldPosition().x, kWidth);

  const std::vector<Frame> frames = runUntilIdle();
  EXPECT_GE(loadFrame(frames, "packs"), 0);
  EXPECT_EQ(loadFrame(frames, "levels"), -1);
  EXPECT_EQ(built, (std::vector<std::string>{"menu", "packs"}));
  // The running slide kept its progress: it covered sooner than a fresh one would have.
  EXPECT_LT(loadFrame(frames, "packs"), 34 - 5);
  // Nothing is left listening for later loads.
  world->loadSceneNow("menu");
  for (int i = 0; i < 5; ++i) step();
  EXPECT_FALSE(SlideMaster::slideInProgress);
  EXPECT_EQ(slides->Panel->worldPosition(), slides->Left);
}

TEST_F(SlideMasterTest, ARequestWhileThePanelLeavesTurnsItBackFromWhereItIs) {
  slides->SlideFromRight("packs");
  std::vector<Frame> frames;
  while (world->activeSceneName() != "packs" && frames.size() < 100) frames.push_back(step());
  for (int i = 0; i < 8; ++i) step();
  ASSERT_TRUE(SlideMaster::slideInProgress);
  const float leaving = slides->Panel->worldPosition().x;
  ASSERT_LT(leaving, 0) << "the panel is part way off the screen";
  slides->SlideFromRight("levels");
  EXPECT_EQ(slides->Panel->worldPosition().x, leaving) << "no jump to the far side";
  frames = runUntilIdle();
  EXPECT_GE(loadFrame(frames, "levels"), 0);
  EXPECT_EQ(built, (std::vector<std::string>{"menu", "packs", "levels"}));
  EXPECT_EQ(slides->Panel->worldPosition(), slides->Left);
}

}  // namespace
