// Game controllers through SDL's own controller events, with a virtual pad SDL itself provides:
// plugged in and pulled out while running, its buttons and its stick read as the keys they stand
// for. The window backend feeds every SDL event through the same SdlPads.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/Input.h"
#include "platform/sdl/SdlPads.h"

namespace {

using plat::Key;

class VirtualPad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    started_ = true;
  }
  void TearDown() override {
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    pads_.reset();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  void plugIn() {
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    d.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    d.name = "Test pad";
    index_ = SDL_JoystickAttachVirtualEx(&d);
    ASSERT_GE(index_, 0) << SDL_GetError();
  }
  void pullOut() {
    ASSERT_EQ(SDL_JoystickDetachVirtual(index_), 0) << SDL_GetError();
    index_ = -1;
  }
  SDL_Joystick* joystick() { return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index_)); }
  // One frame's worth of SDL events through the pads.
  plat::FrameInput poll() {
    plat::FrameInput out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) pads_->handle(e, out);
    return out;
  }
  static bool has(const std::vector<Key>& keys, Key k) { return std::find(keys.begin(), keys.end(), k) != keys.end(); }

  std::unique_ptr<plat::SdlPads> pads_ = std::make_unique<plat::SdlPads>();
  int index_ = -1;
  bool started_ = false;
};

TEST_F(VirtualPad, PluggedInMidRunItsButtonsAreKeysUntilItIsPulledOut) {
  poll();
  ASSERT_EQ(pads_->connected(), 0);
  plugIn();
  poll();
  ASSERT_EQ(pads_->connected(), 1) << "a pad plugged in while the game runs is opened";
  SDL_Joystick* joy = joystick();
  ASSERT_NE(joy, nullptr);

  struct Case {
    SDL_GameControllerButton button;
    Key key;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_A, Key::Enter},
      {SDL_CONTROLLER_BUTTON_B, Key::Escape},
      {SDL_CONTROLLER_BUTTON_START, Key::Escape},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::Z},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::R},
      {SDL_CONTROLLER_BUTTON_X, Key::H},
      {SDL_CONTROLLER_BUTTON_Y, Key::F},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
      {SDL_CONTROLLER_BUTTON_BACK, Key::N},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joy, c.button, SDL_PRESSED), 0);
    plat::FrameInput down = poll();
    EXPECT_TRUE(has(down.keysDown, c.key));
    EXPECT_TRUE(down.keysUp.empty());
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joy, c.button, SDL_RELEASED), 0);
    plat::FrameInput up = poll();
    EXPECT_TRUE(has(up.keysUp, c.key));
    EXPECT_TRUE(up.keysDown.empty());
  }

  // The stick: one arrow when pushed past the dead zone, none while it wavers between the two
  // thresholds, released when it comes back, the other arrow the other way.
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, 30000), 0);
  EXPECT_TRUE(has(poll().keysDown, Key::Right));
  SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, 12000);
  plat::FrameInput waver = poll();
  EXPECT_TRUE(waver.keysDown.empty() && waver.keysUp.empty()) << "no chatter between the thresholds";
  SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, 0);
  EXPECT_TRUE(has(poll().keysUp, Key::Right));
  SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTY, -30000);  // SDL's y grows downward
  EXPECT_TRUE(has(poll().keysDown, Key::Up));

  // Pulled out with the stick still pushed: the arrow is let go, the pad closed.
  pullOut();
  plat::FrameInput gone = poll();
  EXPECT_EQ(pads_->connected(), 0);
  EXPECT_TRUE(has(gone.keysUp, Key::Up)) << "a stick held when the pad went must not stay held";

  // And plugged in again.
  plugIn();
  poll();
  EXPECT_EQ(pads_->connected(), 1);
}

}  // namespace
