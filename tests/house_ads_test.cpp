// The house network on the fake platform: which card a load picks from the player's progress
// (or in turn, without personalising), loads that take real time even in a paused game, a load
// that fails for want of a picture, and the card's two countdowns.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdBreak.h"
#include "ads/house/HouseAdPicker.h"
#include "ads/house/HouseAdPresenter.h"
#include "ads/house/HouseAdService.h"
#include "ads/house/HouseRewardsProvider.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "tests/engine_fakes.h"
#include "engine/transitions/SlideMaster.h"

namespace {

using Topic = HouseAdCard::Topic;

// The order counts: without personalising, the cards take turns in just this order, pack, editor,
// hints. The empty last field lists no pictures, so a load of these cards cannot fail for want of
// one.
std::vector<HouseAdCard> allCards() {
  return {{Topic::Pack, "p", "p", nullptr, {}},
          {Topic::Editor, "e", "e", nullptr, {}},
          {Topic::DailyHints, "h", "h", nullptr, {}}};
}

// "pack:medium", "editor", "hints" or "none" for each of n picks in a row.
std::vector<std::string> picks(const std::vector<HouseAdCard>& cards, bool personalized, const PlayerProgress& progress,
                               int n) {
  std::vector<std::string> out;
  // Kept outside the loop so that one count runs through all n picks; starting it at 0 here makes
  // each call of picks independent of the one before.
  int turn = 0;
  for (int i = 0; i < n; ++i) {
    const HouseAdFill f = HouseAdPicker::Pick(cards, personalized, progress, turn);
    // A negative index means no fill. It has to be caught before the cast below, which would turn
    // -1 into a huge index.
    if (f.card < 0) {
      out.push_back("none");
      continue;
    }
    switch (cards[static_cast<std::size_t>(f.card)].topic) {
      case Topic::Pack:
        out.push_back("pack:" + f.pack);
        break;
      case Topic::Editor:
        out.push_back("editor");
        break;
      case Topic::DailyHints:
        out.push_back("hints");
        break;
    }
  }
  return out;
}

TEST(HouseAdPicker, PersonalisedCardsFollowProgressOtherwiseAllTakeTurns) {
  struct Case {
    const char* what;
    std::vector<int> won;  // highest level won, by pack index
    int hints;
    bool personalized;
    std::vector<std::string> expected;
  };
  // With personalising, the pack named is the first after index 0 with no level won: {5, 2, 0,
  // ...} gives hard, at index 2. The hint card joins in only when the player has 0 hints, and the
  // new player gets no editor card, so the same pack comes twice. Without it, progress is ignored
  // and the pack moves on by itself at each of its turns: medium, hard, extra.
  const Case cases[] = {
      {"a new player", {0, 0, 0, 0, 0, 0}, 3, true, {"pack:medium", "pack:medium"}},
      {"some progress, out of hints", {5, 2, 0, 0, 0, 0}, 0, true, {"pack:hard", "editor", "hints", "pack:hard"}},
      {"every pack opened", {9, 4, 3, 2, 1, 1}, 3, true, {"editor", "editor"}},
      {"the same player, not personalised",
       {9, 4, 3, 2, 1, 1},
       3,
       false,
       {"pack:medium", "editor", "hints", "pack:hard", "editor", "hints", "pack:extra"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerProgress p{c.won, c.hints};
    EXPECT_EQ(picks(allCards(), c.personalized, p, static_cast<int>(c.expected.size())), c.expected);
  }
  // Nothing that speaks to the player: no fill.
  const std::vector<HouseAdCard> hintsOnly = {{Topic::DailyHints, "h", "h", nullptr, {}}};
  // Three hints are left, so the only card does not apply. The line after it covers an empty list,
  // where taking turns has nothing to choose from.
  EXPECT_EQ(picks(hintsOnly, true, PlayerProgress{{1, 1, 1, 1, 1, 1}, 3}, 1), (std::vector<std::string>{"none"}));
  EXPECT_EQ(picks({}, false, PlayerProgress{}, 1), (std::vector<std::string>{"none"}));
}

class HouseAdsTest : public ::testing::Test {
 protected:
  // Declared before world, which is built on fakes.platform, so that it is destroyed after it. The
  // two raw pointers below are not used by any test once world has been reset.
  fake::Platform fakes;
  std::unique_ptr<eng::World> world;
  HouseAdPresenter* presenter = nullptr;
  eng::GameObject* card = nullptr;

  void SetUp() override {
    plat::EngineLog::setEcho(false);
    plat::EngineLog::clear();
    // The ad break, the slide flag and the log are process-wide, so what an earlier test left
    // there would block a show or satisfy logged().
    AdBreak::Reset();
    SlideMaster::slideInProgress = false;
    world = std::make_unique<eng::World>(fakes.platform);
    world->registerScene("s", 0, [] {});
    world->loadSceneNow("s");
    eng::GameObject* root = eng::createObject("HouseAds");
    card = eng::createObject("Card", root);
    presenter = root->addComponentConfigured<HouseAdPresenter>([&](HouseAdPresenter& p) {
      p.cards = allCards();
      p.root = card;
      p.closeDelaySeconds = 3;
      p.rewardedSeconds = 5;
    });
  }
  void TearDown() override {
    // The world goes first, so that whatever its end does to AdBreak is wiped by the Reset that
    // follows.
    world.reset();
    AdBreak::Reset();
    plat::EngineLog::setEcho(true);
  }
  // The counts in these tests go by sixty frames a second: the 5 second rewarded card is still up
  // after 299 frames and gone after 301.
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->runFrame();
  }
  bool logged(const std::string& line) {
    for (const auto& l : plat::EngineLog::lines())
      if (l == line) return true;
    return false;
  }
};

TEST_F(HouseAdsTest, ALoadTakesRealTimeEvenInAPausedGameAndTheCardClosesOnlyAfterItsCountdown) {
  HouseAdService* service = eng::createObject("Net")->addComponentConfigured<HouseAdService>([&](HouseAdService& s) {
    s.presenter = presenter;
    s.loadSeconds = 1.0f;
  });
  int closed = 0;
  service->onAdClosed.add(this, 1, [&] { ++closed; });
  service->Cache();
  EXPECT_FALSE(service->slot().loading()) << "not initialised: no load";
  service->Initialize();
  service->Cache();
  // From here game time stands still, so the load and the card's countdown can only advance on
  // real time. After 30 frames half of the 1 second load is done; after 62 it is over.
  eng::Time::setTimeScale(0);
  frames(30);
  EXPECT_TRUE(service->slot().loading());
  EXPECT_FALSE(service->ShowAds());
  frames(32);
  EXPECT_TRUE(service->slot().ready());
  EXPECT_TRUE(logged("House ads: interstitial loaded"));

  // Not over a scene slide.
  SlideMaster::slideInProgress = true;
  // A refused show must not spend the loaded ad: the ShowAds below succeeds without another Cache.
  EXPECT_FALSE(service->ShowAds());
  SlideMaster::slideInProgress = false;

  ASSERT_TRUE(service->ShowAds());
  EXPECT_TRUE(card->activeSelf());
  EXPECT_TRUE(AdBreak::Showing());
  EXPECT_FALSE(service->ShowAds()) << "one card at a time, and the held ad is spent";
  int ranAfter = 0;
  AdBreak::AfterAd([&] { ++ranAfter; });
  presenter->Close();
  EXPECT_TRUE(presenter->Showing()) << "the countdown has not run";
  // 170 frames are about 2.83 of the 3 seconds, and the rest is rounded up to 1, so the counter
  // does not read 0 while Close is still refused. Twelve more frames pass the 3 seconds.
  frames(170);
  EXPECT_EQ(presenter->SecondsLeft(), 1);
  EXPECT_EQ(world->secondsUntilNextFrame(), 0) << "a running countdown needs every frame";
  presenter->Close();
  EXPECT_TRUE(presenter->Showing());
  frames(12);
  EXPECT_EQ(presenter->SecondsLeft(), 0);
  frames(3);
  EXPECT_GT(world->secondsUntilNextFrame(), 0) << "a card waiting for AdClose lets the window sleep";
  EXPECT_EQ(ranAfter, 0);
  presenter->Close();
  EXPECT_FALSE(presenter->Showing());
  EXPECT_FALSE(card->activeSelf());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(ranAfter, 1) << "what waited for the ad runs once it has gone";
  // SetUp does not set the time scale, so the test puts it back itself.
  eng::Time::setTimeScale(1);
}

TEST_F(HouseAdsTest, ARewardedCardReportsCompletedOrInterruptedAndLoadsAgainByItself) {
  HouseRewardsProvider* net =
      eng::createObject("Net")->addComponentConfigured<HouseRewardsProvider>([&](HouseRewardsProvider& p) {
        p.presenter = presenter;
        // The first name is the one the game uses: it goes into IsAvailable and PlayAd and comes
        // back in the callbacks. A name not listed here throws rather than answering false.
        p.placements = {{"hint", "house_hint"}};
        p.loadSeconds = 0.5f;
      });
  std::vector<std::string> heard;
  net->RegisterCallbacks([&](const std::string& s) { heard.push_back("started " + s); },
                         [&](const std::string& s) { heard.push_back("completed " + s); },
                         [&](const std::string& s) { heard.push_back("interrupted " + s); },
                         [&](const std::string& s) { heard.push_back("loaded " + s); });
  EXPECT_THROW(net->IsAvailable("bonus"), PlacementNotFound);
  // Switching this on is enough to start the 0.5 second load, about 30 frames; nothing here asks
  // for one.
  net->SetAutoCache(true);
  frames(31);
  ASSERT_TRUE(net->IsAvailable("hint"));
  net->PlayAd("hint");
  EXPECT_FALSE(net->IsAvailable("hint"));
  frames(60);
  // One second into five, so leaving counts as interrupted and not as completed.
  presenter->Skip();
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded hint", "started hint", "interrupted hint"}));
  // The interrupted card has been followed by a new load with no call from the test.
  frames(31);
  ASSERT_TRUE(net->IsAvailable("hint"));
  heard.clear();
  // Without a name the provider plays its one placement, and the callbacks still report it as
  // "hint".
  net->PlayAd();
  frames(299);
  EXPECT_TRUE(presenter->Showing());
  frames(2);
  EXPECT_FALSE(presenter->Showing());
  // The card went by itself at the end of its time, without Close. The next load has had only a
  // frame or two, so no "loaded hint" is in the list yet.
  EXPECT_EQ(heard, (std::vector<std::string>{"started hint", "completed hint"}));
}

TEST_F(HouseAdsTest, ARunEndingWithACardUpDoesNotRunWhatWaitedForIt) {
  HouseAdService* service = eng::createObject("Net")->addComponentConfigured<HouseAdService>([&](HouseAdService& s) {
    s.presenter = presenter;
    s.loadSeconds = 0.1f;
  });
  service->Initialize();
  service->Cache();
  frames(10);
  ASSERT_TRUE(service->ShowAds());
  int ran = 0;
  AdBreak::AfterAd([&] { ++ran; });
  // Ends the world in mid-show, without Close. The waiting callback must be dropped, since it
  // would otherwise run for a game that is already gone. TearDown's own reset then finds an empty
  // pointer, which does nothing.
  world.reset();
  EXPECT_EQ(ran, 0);
  EXPECT_FALSE(AdBreak::Showing());
}

TEST_F(HouseAdsTest, ACardWithAMissingPictureFailsItsLoadAndSaysWhy) {
  // Replaced before Cache, so the load has this card alone to pick from. The picture is looked for
  // during the load, which keeps a card with a gap from ever being shown.
  presenter->cards = {{Topic::Pack, "p", "p", nullptr, {"Sprites/not_shipped"}}};
  HouseAdService* service = eng::createObject("Net")->addComponentConfigured<HouseAdService>([&](HouseAdService& s) {
    s.presenter = presenter;
    s.loadSeconds = 0.1f;
  });
  service->Initialize();
  service->Cache();
  frames(10);
  EXPECT_FALSE(service->slot().ready());
  // A failed load also has to end: a slot left in loading would look busy for good.
  EXPECT_FALSE(service->slot().loading());
  EXPECT_TRUE(logged("House ads: interstitial failed to load: a picture of the card is missing"));
  EXPECT_FALSE(service->ShowAds());
}

}  // namespace
