// The hint buttons on the real puzzle scene: the hand (next slide) wears the same hints-left coin
// as the bulb, since it spends from that count; and the offer of a video does not greet a player
// who has just skipped one with "No video right now" while the next one is still loading.
#include <gtest/gtest.h>

#include <string>

#include "core/HintsTracker.h"
#include "engine/Ui.h"
#include "platform/Log.h"
#include "tests/e2e/headless_game.h"

namespace {

TEST(HintBadges, TheHandWearsTheCountItSpendsFrom) {
  plat::EngineLog::setEcho(false);
  e2e::HeadlessGame game(e2e::HeadlessGameOptions("hint-badges").chooseLevel("medium", 1));
  game.start();
  ASSERT_TRUE(game.boardReady());
  ASSERT_TRUE(game.play("wait 2\n"));
  const std::string before = std::to_string(static_cast<int>(HintsTracker::hintsCount));
  ASSERT_NE(game.shown("NextSlideHintsLeft"), nullptr);
  EXPECT_EQ(game.shownText("NextSlideCount"), before);
  ASSERT_NE(game.shown("HintsLeft"), nullptr);
  EXPECT_EQ(game.shownText("NextSlideCount"),
            game.shown("HintsLeft")->findChild("Count")->getComponent<eng::UiText>()->text())
      << "one count, on both buttons";
  ASSERT_TRUE(game.play("click Solve\nwait 2\n"));
  EXPECT_EQ(game.shownText("NextSlideCount"), std::to_string(static_cast<int>(HintsTracker::hintsCount)));
  EXPECT_NE(game.shownText("NextSlideCount"), before) << "the bulb's hint came off the hand's count too";
}

TEST(HintOfferAfterASkip, NoNoVideoNoteWhileTheNextVideoLoads) {
  plat::EngineLog::setEcho(false);
  e2e::HeadlessGame game(e2e::HeadlessGameOptions("hint-offer-skip").chooseLevel("medium", 1));
  game.start();
  ASSERT_TRUE(game.boardReady());
  ASSERT_TRUE(game.play(
      "click Solve\nclick Solve\nclick Solve\nclick Solve\nclick Solve\nclick Solve\nclick Solve\nwait 60\n"));
  ASSERT_NE(game.shown("HintOffer"), nullptr);
  EXPECT_EQ(game.shown("NoVideo"), nullptr) << "a video was ready";
  ASSERT_TRUE(game.play("click AdWatch\nwait 60\nclick AdSkip\n"));
  ASSERT_NE(game.shown("HintOffer"), nullptr) << "the offer stays after a skip";
  for (int i = 0; i < 150; ++i) {
    game.frame();
    ASSERT_EQ(game.shown("NoVideo"), nullptr) << "frame " << i << " after the skip";
  }
  EXPECT_NE(game.shown("AdWatch"), nullptr);
}

}  // namespace
