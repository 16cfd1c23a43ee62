// A host where quitting is not the player's to do (a page in a browser tab): the main menu leaves
// its Quit button off and centres the rest of the row, and the back key on the main menu keeps the
// game running. The same road on a desktop device quits, so the test sees the difference.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Ui.h"
#include "engine/World.h"
#include "tests/e2e/headless_game.h"

namespace {

// The headless device with one answer changed.
class HostDevice : public plat::Device {
 public:
  HostDevice(plat::Device& inner, bool canQuit) : inner_(inner), canQuit_(canQuit) {}
  int screenWidth() const override { return inner_.screenWidth(); }
  int screenHeight() const override { return inner_.screenHeight(); }
  float dpi() const override { return inner_.dpi(); }
  plat::DeviceLanguage language() const override { return inner_.language(); }
  std::string cultureName() const override { return inner_.cultureName(); }
  std::string appName() const override { return inner_.appName(); }
  bool openUrl(const std::string& url) override { return inner_.openUrl(url); }
  void quit() override { inner_.quit(); }
  bool quitRequested() const override { return inner_.quitRequested(); }
  bool canQuit() const override { return canQuit_; }

 private:
  plat::Device& inner_;
  bool canQuit_;
};

float centreX(e2e::HeadlessGame& game, const std::string& name) {
  eng::GameObject* o = game.shown(name);
  auto* rect = o ? o->getComponent<eng::UiRect>() : nullptr;
  if (!rect) return NAN;
  const plat::RectF r = rect->screenRect();
  return r.x + r.w / 2;
}

struct HostCase {
  bool canQuit;
  const char* language;
};

class QuitHost : public ::testing::TestWithParam<HostCase> {};

TEST_P(QuitHost, MenuRowAndBackKeyFollowTheHost) {
  const HostCase c = GetParam();
  e2e::HeadlessGame game(e2e::HeadlessGameOptions("no-quit").screen(540, 960).device(c.language).startIn(""));
  plat::Device* const own = game.backend().platform().device;
  HostDevice device(*own, c.canQuit);
  game.backend().platform().device = &device;
  // The game outlives this device: its own is put back before the stand-in goes, however the test ends.
  struct PutBack {
    plat::Platform& p;
    plat::Device* d;
    ~PutBack() { p.device = d; }
  } putBack{game.backend().platform(), own};
  game.start();
  ASSERT_TRUE(game.settleIn("main_menu"));
  game.frames(30);

  EXPECT_EQ(game.shown("Quit") != nullptr, c.canQuit);
  EXPECT_EQ(game.shown("QuitCaption") != nullptr, c.canQuit);
  ASSERT_TRUE(game.shown("Sound") && game.shown("Rate") && game.shown("Privacy"));
  if (!c.canQuit) {
    // Three buttons: the middle one sits on the screen's centre line.
    EXPECT_NEAR(centreX(game, "Rate"), 540 / 2.0f, 1.0f);
  }

  ASSERT_TRUE(game.play("key Escape\nwait 5\n"));
  EXPECT_EQ(game.world().quitRequested(), c.canQuit);
  EXPECT_EQ(device.quitRequested(), c.canQuit);
}

INSTANTIATE_TEST_SUITE_P(Hosts, QuitHost,
                         ::testing::Values(HostCase{true, "English"}, HostCase{false, "English"},
                                           HostCase{false, "Arabic"}));

}  // namespace
