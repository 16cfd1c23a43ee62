// One back press does one thing: over every screen and pop-up of the game, a single press of the
// back key (Escape, the phone's back button) answers with the element on top only. A pop-up closes
// and everything under it stays as it was (no pause menu opening behind it, no step back, no
// quit); a screen with nothing over it takes its own one step.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/GameManager.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "tests/e2e/headless_game.h"

namespace {

// The pop-ups that can stand over a screen, by the name of their root object.
const std::vector<std::string> kPopUps = {"PauseMenu", "HintOffer", "WinScreen", "RatePanel", "SharePanel", "PopUpPortrait", "AdCard"};

struct BackCase {
  const char* name;
  std::string scene;  // where the run starts
  std::string pack;   // the chosen level, for the puzzle scene
  int level = 1;
  std::map<std::string, int> stored;
  bool consentAnswered = true;
  std::string openTop;  // the script that brings the top element up
  std::string top;      // the pop-up on top, which the press must close; empty for a bare screen
  std::string after;    // the scene after the press
  bool quits = false;
  std::string opens;  // a pop-up the press itself brings up (the puzzle's pause menu)
};

// Runs frames until the scene settles and any fade of a closing pop-up has run out.
void settle(e2e::HeadlessGame& game) {
  for (int i = 0; i < 600 && SlideMaster::slideInProgress; ++i) game.frame();
  game.frames(60);
}

class OneBackPress : public ::testing::TestWithParam<BackCase> {};

TEST_P(OneBackPress, ClosesOnlyTheTopAndNeverActsBelowIt) {
  plat::EngineLog::setEcho(false);
  const BackCase& c = GetParam();
  e2e::HeadlessGameOptions options(std::string("back-key-") + c.name);
  options.startIn(c.scene).stored(c.stored);
  if (!c.pack.empty()) options.chooseLevel(c.pack, c.level);
  if (!c.consentAnswered) options.consentUnanswered();
  e2e::HeadlessGame game(options);
  int loads = 0;
  game.world().sceneLoaded.add(&loads, 1, [&loads](const std::string&, int) { ++loads; });
  game.start();
  ASSERT_TRUE(game.settleIn(c.scene));
  ASSERT_TRUE(game.play("wait 60\n" + c.openTop + "wait 30\n"));
  if (!c.top.empty()) {
    ASSERT_NE(game.shown(c.top), nullptr) << "the pop-up did not come up";
  }
  std::map<std::string, bool> before;
  for (const std::string& p : kPopUps) before[p] = game.shown(p) != nullptr;
  loads = 0;

  ASSERT_TRUE(game.play("key Escape\n"));
  settle(game);

  EXPECT_EQ(game.world().activeSceneName(), c.after);
  EXPECT_EQ(loads, c.after == c.scene ? 0 : 1) << "one press, at most one step";
  EXPECT_EQ(game.world().quitRequested(), c.quits);
  for (const std::string& p : kPopUps) {
    if (c.after != c.scene) break;
    const bool expected = p == c.opens || (before[p] && p != c.top);
    EXPECT_EQ(game.shown(p) != nullptr, expected) << p << (expected ? " should be shown" : " should not be shown");
  }
  game.world().sceneLoaded.remove(&loads, 1);
}

// Out of hints, the solve button opens the offer instead (the first presses spend what is left).
const std::string kOutOfHints = "click Solve\nclick Solve\nclick Solve\nclick Solve\nclick Solve\nclick Solve\nclick Solve\nwait 30\n";

INSTANTIATE_TEST_SUITE_P(
    EveryScreenAndPopUp, OneBackPress,
    ::testing::Values(
        BackCase{"main_menu", "main_menu", "", 1, {}, true, "", "", "main_menu", true, ""},
        BackCase{"level_packs", "level_packs", "", 1, {}, true, "", "", "main_menu", false, ""},
        BackCase{"level_select", "level_select", "easy", 1, {}, true, "", "", "level_packs", false, ""},
        BackCase{"editor", "editor", "", 1, {}, true, "", "", "main_menu", false, ""},
        BackCase{"puzzle", "main", "medium", 1, {}, true, "", "", "main", false, "PauseMenu"},
        BackCase{"pause_menu", "main", "medium", 1, {}, true, "key Escape\n", "PauseMenu", "main", false, ""},
        BackCase{"hint_offer", "main", "medium", 1, {}, true, kOutOfHints, "HintOffer", "main", false, ""},
        BackCase{"rewarded_video_over_the_offer", "main", "medium", 1, {}, true, kOutOfHints + "click AdWatch\nwait 20\n",
                 "AdCard", "main", false, ""},
        BackCase{"privacy_over_the_main_menu", "main_menu", "", 1, {}, false, "", "PopUpPortrait", "main_menu", false, ""},
        BackCase{"rate_over_the_main_menu", "main_menu", "", 1, {}, true, "click Rate\n", "RatePanel", "main_menu", false, ""},
        BackCase{"share_over_the_main_menu", "main_menu", "", 1, {}, true, "click Share\n", "SharePanel", "main_menu", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
