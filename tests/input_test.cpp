// The pointer facade: the platform's answers while faking is off, the facade's own state while on.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "core/input/InputManager.h"
#include "platform/Log.h"
#include "tests/engine_fakes.h"

namespace {

class InputManagerTest : public ::testing::Test {
 protected:
  fake::Platform fakes;
  std::unique_ptr<eng::World> world;

  void SetUp() override {
    plat::EngineLog::setEcho(false);
    // The facade's state is process-wide; every test starts from its initial values.
    InputManager::IsFaking = false;
    InputManager::mPosition = {0, 0, 0};
    InputManager::MouseButtons = {};
    InputManager::MouseButtonsDown = {};
    InputManager::MouseButtonsUp = {};
    world = std::make_unique<eng::World>(fakes.platform);
  }
  void TearDown() override {
    InputManager::IsFaking = false;
    world.reset();
  }

  struct Seen {
    bool held, down, up;
    eng::Vec3 at;
    bool operator==(const Seen&) const = default;
  };
  static Seen seen() {
    return {InputManager::GetMouseButton(0), InputManager::GetMouseButtonDown(0), InputManager::GetMouseButtonUp(0),
            InputManager::mousePosition()};
  }
};

TEST_F(InputManagerTest, FakingOffPassesThePlatformThrough) {
  fakes.input.press(100, 200);
  world->runFrame();
  EXPECT_EQ(seen(), (Seen{true, true, false, {100, 200, 0}}));

  fakes.input.move(130, 260);
  world->runFrame();
  EXPECT_EQ(seen(), (Seen{true, false, false, {130, 260, 0}}));

  fakes.input.release();
  world->runFrame();
  EXPECT_EQ(seen(), (Seen{false, false, true, {130, 260, 0}}));
}

TEST_F(InputManagerTest, FakingOnShutsThePlayerOutUntilSwitchedOff) {
  // Written while faking is off: nobody sees it yet.
  InputManager::mousePosition({5, 6, 0});
  fakes.input.press(100, 200);
  world->runFrame();
  EXPECT_EQ(InputManager::mousePosition(), (eng::Vec3{100, 200, 0}));

  // The flag is read on every call, so the switch shows within the same frame.
  InputManager::IsFaking = true;
  EXPECT_EQ(seen(), (Seen{false, false, false, {5, 6, 0}}));
  InputManager::mousePosition({0, 0, 0});
  EXPECT_EQ(seen(), (Seen{false, false, false, {0, 0, 0}}));

  // A press that begins while faking is on is not seen at all.
  fakes.input.release();
  world->runFrame();
  fakes.input.press(300, 400);
  world->runFrame();
  EXPECT_EQ(seen(), (Seen{false, false, false, {0, 0, 0}}));

  // Switched off, the held button shows at once; its press frame has passed for good.
  world->runFrame();
  InputManager::IsFaking = false;
  EXPECT_EQ(seen(), (Seen{true, false, false, {300, 400, 0}}));
}

TEST_F(InputManagerTest, FakedStateAnswersByButtonIndex) {
  InputManager::IsFaking = true;
  InputManager::MouseButtons[3] = true;
  InputManager::MouseButtonsDown[9] = true;
  InputManager::MouseButtonsUp[1] = true;
  EXPECT_TRUE(InputManager::GetMouseButton(3));
  EXPECT_FALSE(InputManager::GetMouseButton(0));
  EXPECT_TRUE(InputManager::GetMouseButtonDown(9));
  EXPECT_FALSE(InputManager::GetMouseButtonDown(3));
  EXPECT_TRUE(InputManager::GetMouseButtonUp(1));
  EXPECT_FALSE(InputManager::GetMouseButtonUp(9));
}

}  // namespace
