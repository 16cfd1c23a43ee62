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
#include "tutorial/NextSlideHint.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "tests/e2e/headless_game.h"

namespace {

// The pop-ups that can stand over a screen, by the name of their root object.
const std::vector<std::string> kPopUps = {"PauseMenu", "HintOffer",  "NextSlideTooLong", "WinScreen",
                                          "RatePanel", "SharePanel", "PopUpPortrait",    "AdCard"};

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
  // The next-slide search gets a budget so small that any board passes it, so its note comes up.
  bool tinySearchBudget = false;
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
  if (c.tinySearchBudget) {
    ASSERT_TRUE(game.boardReady());
    GameManager::instance->gameObject().getComponent<NextSlideHint>()->maxStates = 50;
  }
  ASSERT_TRUE(game.play("wait 60\n" + c.openTop + "wait 30\n"));
  // Searches run on a thread of their own, in real time.
  for (int i = 0; i < 5000 && !c.top.empty() && game.shown(c.top) == nullptr; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    game.frame();
  }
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
const std::string kOutOfHints =
    "click Solve\nclick Solve\nclick Solve\nclick Solve\nclick Solve\nclick Solve\nclick Solve\nwait 30\n";

INSTANTIATE_TEST_SUITE_P(
    EveryScreenAndPopUp, OneBackPress,
    ::testing::Values(
        BackCase{"main_menu", "main_menu", "", 1, {}, true, "", "", "main_menu", true, "", false},
        BackCase{"level_packs", "level_packs", "", 1, {}, true, "", "", "main_menu", false, "", false},
        BackCase{"level_select", "level_select", "easy", 1, {}, true, "", "", "level_packs", false, "", false},
        BackCase{"editor", "editor", "", 1, {}, true, "", "", "main_menu", false, "", false},
        BackCase{"puzzle", "main", "medium", 1, {}, true, "", "", "main", false, "PauseMenu", false},
        BackCase{"pause_menu", "main", "medium", 1, {}, true, "key Escape\n", "PauseMenu", "main", false, "", false},
        BackCase{"hint_offer", "main", "medium", 1, {}, true, kOutOfHints, "HintOffer", "main", false, "", false},
        BackCase{"rewarded_video_over_the_offer",
                 "main",
                 "medium",
                 1,
                 {},
                 true,
                 kOutOfHints + "click AdWatch\nwait 20\n",
                 "AdCard",
                 "main",
                 false,
                 "",
                 false},
        BackCase{"next_slide_note",
                 "main",
                 "hard",
                 30,
                 {},
                 true,
                 "click NextSlide\n",
                 "NextSlideTooLong",
                 "main",
                 false,
                 "",
                 true},
        BackCase{"privacy_over_the_main_menu",
                 "main_menu",
                 "",
                 1,
                 {},
                 false,
                 "",
                 "PopUpPortrait",
                 "main_menu",
                 false,
                 "",
                 false},
        BackCase{"rate_over_the_main_menu",
                 "main_menu",
                 "",
                 1,
                 {},
                 true,
                 "click Rate\n",
                 "RatePanel",
                 "main_menu",
                 false,
                 "",
                 false},
        BackCase{"share_over_the_main_menu",
                 "main_menu",
                 "",
                 1,
                 {},
                 true,
                 "click Share\n",
                 "SharePanel",
                 "main_menu",
                 false,
                 "",
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
