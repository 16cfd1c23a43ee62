// The ad layer in the real game, frame by frame on the headless backend: the win screen's ways
// out feed the interstitial cadence, the house card comes up over the still win screen and only
// there, AdClose waits for its countdown and then lets the next level in; the solve button runs
// out of hints, offers the rewarded card, and a watched card pays the hint reward while a skipped
// one pays nothing. A network whose loads fail never stands in the player's way. And once through
// the built binary, with the ad SDK answering from its own thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/AdBreak.h"
#include "ads/AdsManager.h"
#include "ads/HintOffer.h"
#include "ads/Rewards.h"
#ifdef PELLWAY_HOUSE_ADS
#include "ads/house/HouseAdPresenter.h"
#endif
#include "core/GameManager.h"
#include "core/HintsTracker.h"
#include "engine/Prefs.h"
#include "platform/Log.h"
#include "tests/e2e/headless_game.h"
#include "engine/transitions/SlideMaster.h"

namespace {

#ifdef PELLWAY_HOUSE_ADS
class AdsInGame : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::EngineLog::setEcho(false);
    plat::EngineLog::clear();
    game_ = std::make_unique<e2e::HeadlessGame>(
        e2e::HeadlessGameOptions("ads-e2e").chooseLevel("easy", 1).stored({{"OldPlayer", 1}}));
    game_->afterFrame = [this] { checkFrame(); };
  }
  void TearDown() override {
    game_.reset();
    AdBreak::Reset();
    plat::EngineLog::setEcho(true);
  }

  // Whatever happens, an ad never covers a moving board or a scene slide.
  void checkFrame() {
    const HouseAdPresenter* p = HouseAdPresenter::Instance;
    if (!p || !p->Showing()) return;
    ++framesWithAd_;
    EXPECT_FALSE(SlideMaster::slideInProgress) << "an ad covers a scene slide";
    if (const GameManager* gm = GameManager::instance) {
      EXPECT_FALSE(gm->slide.tileAnim || gm->ballRun.ballAnim || gm->levelEndAnim || gm->levelBeginAnim)
          << "an ad covers the moving board";
    }
  }

  eng::World& world() { return game_->world(); }

  // Plays the shipped level's optimal answer and waits for the win screen.
  void winLevel(const std::string& pack, int number) {
    ASSERT_TRUE(game_->boardReady());
    GameManager* gm = GameManager::instance;
    ASSERT_EQ(gm->LevelNumber, number);
    auto solved = e2e::solveShipped(pack, number);
    ASSERT_TRUE(solved);
    for (const SolveMove& m : solved->result.moves) {
      ASSERT_TRUE(game_->play(e2e::dragCellLine(m)));
      ASSERT_TRUE(game_->runUntil([gm] { return !gm->slide.tileAnim && !gm->slide.movetileDelay; }, 120));
    }
    ASSERT_TRUE(gm->ballRun.ballAnim);
    // A video asked for while the ball runs does not come up over it.
    if (Rewards::Instance && Rewards::Instance->IsAvailable("hint")) {
      Rewards::Instance->PlayAd("hint");
      EXPECT_FALSE(adShowing()) << "a card over the ball's run";
    }
    ASSERT_TRUE(game_->play("click FastForward\n"));
    ASSERT_TRUE(game_->runUntil([gm] { return gm->winScreen->activeInHierarchy(); }, 3000));
    // The win panel's opening: its buttons take clicks once it has popped in.
    game_->frames(40);
  }

  bool adShowing() const { return HouseAdPresenter::Instance && HouseAdPresenter::Instance->Showing(); }

  std::unique_ptr<e2e::HeadlessGame> game_;
  int framesWithAd_ = 0;
};

TEST_F(AdsInGame, EverySecondWinShowsTheCardOverTheWinScreenAndAdCloseLetsTheNextLevelIn) {
  game_->start();
  ASSERT_NE(AdsManager::Instance, nullptr);
  ASSERT_NO_FATAL_FAILURE(winLevel("easy", 1));
  ASSERT_TRUE(game_->play("click Next\n"));
  // The first finished level only loads the card; the next level comes at once.
  EXPECT_EQ(AdsManager::Instance->LevelsCount, 1);
  EXPECT_FALSE(adShowing());
  EXPECT_TRUE(SlideMaster::slideInProgress);
  ASSERT_NO_FATAL_FAILURE(winLevel("easy", 2));

  ASSERT_TRUE(game_->play("click Next\n"));
  EXPECT_EQ(AdsManager::Instance->LevelsCount, 2);
  ASSERT_TRUE(adShowing()) << "the second win brings the card";
  EXPECT_EQ(HouseAdPresenter::Instance->ShowingKind(), HouseAdPresenter::Kind::Interstitial);
  EXPECT_EQ(eng::Prefs::getInt("AdsShownStats", 0), 1);
  // Until its countdown has run, AdClose takes no click, and the level stays where it is.
  EXPECT_FALSE(game_->play("click AdClose\n"));
  game_->frames(60);
  EXPECT_TRUE(adShowing());
  EXPECT_FALSE(SlideMaster::slideInProgress);
  EXPECT_EQ(eng::Prefs::getInt("SelectedLevel", 0), 2);
  ASSERT_TRUE(game_->runUntil([] { return HouseAdPresenter::Instance->SecondsLeft() == 0; }, 300));
  ASSERT_TRUE(game_->play("click AdClose\n"));
  EXPECT_FALSE(adShowing());
  EXPECT_TRUE(SlideMaster::slideInProgress) << "closing the card goes on to the next level";
  ASSERT_TRUE(Rewards::Instance->IsAvailable("hint"));
  Rewards::Instance->PlayAd("hint");
  EXPECT_FALSE(adShowing()) << "a card over the scene slide";
  ASSERT_TRUE(game_->boardReady());
  EXPECT_EQ(GameManager::instance->LevelNumber, 3);
  EXPECT_GT(framesWithAd_, 120);
}

TEST_F(AdsInGame, WithNoHintsLeftTheSolveButtonOffersTheVideoAndOnlyAWatchedOnePays) {
  game_->start();
  ASSERT_TRUE(game_->boardReady());
  HintsTracker::hintsCount = 1;
  ASSERT_TRUE(game_->play("click Solve\nclick Solve\n"));  // shown and hidden: one hint spent
  EXPECT_EQ(static_cast<int>(HintsTracker::hintsCount), 0);
  HintOffer* offer = world().findObjectOfType<HintOffer>();
  ASSERT_NE(offer, nullptr);
  game_->frame();
  EXPECT_EQ(offer->hintsLeftText->text(), "0");

  ASSERT_TRUE(game_->play("click Solve\n"));
  ASSERT_TRUE(offer->OfferOpen());
  EXPECT_FALSE(GameManager::instance->solutionOverlay.solutionShown) << "no hint left: the offer, not the solution";
  EXPECT_TRUE(GameManager::instance->UI_PAUSE) << "the board holds still under the offer";

  // The network has loaded its first video by itself since start-up. Skipped: the card goes,
  // nothing is paid, the offer stays open.
  ASSERT_TRUE(game_->runUntil([offer] { return offer->watchButton->interactable; }, 600));
  ASSERT_TRUE(game_->play("click AdWatch\n"));
  ASSERT_TRUE(adShowing());
  EXPECT_EQ(HouseAdPresenter::Instance->ShowingKind(), HouseAdPresenter::Kind::Rewarded);
  game_->frames(30);
  ASSERT_TRUE(game_->play("click AdSkip\n"));
  EXPECT_FALSE(adShowing());
  EXPECT_EQ(static_cast<int>(HintsTracker::hintsCount), 0);
  EXPECT_TRUE(offer->OfferOpen());

  // The network loads the next video by itself; watched to the end it pays and closes the offer.
  ASSERT_TRUE(game_->runUntil([offer] { return offer->watchButton->interactable; }, 600));
  ASSERT_TRUE(game_->play("click AdWatch\n"));
  ASSERT_TRUE(adShowing());
  ASSERT_TRUE(game_->runUntil([this] { return !adShowing(); }, 600));
  EXPECT_EQ(static_cast<int>(HintsTracker::hintsCount), 10);
  EXPECT_FALSE(offer->OfferOpen());
  EXPECT_FALSE(GameManager::instance->UI_PAUSE);
  game_->frame();
  EXPECT_EQ(offer->hintsLeftText->text(), "10");
  ASSERT_TRUE(game_->play("click Solve\n"));
  EXPECT_TRUE(GameManager::instance->solutionOverlay.solutionShown);
}

TEST_F(AdsInGame, TheOfferWaitsForAStillBoard) {
  game_->start();
  ASSERT_TRUE(game_->boardReady());
  HintsTracker::hintsCount = 0;
  HintOffer* offer = world().findObjectOfType<HintOffer>();
  GameManager* gm = GameManager::instance;
  auto solved = e2e::solveShipped("easy", 1);
  ASSERT_TRUE(solved);
  ASSERT_TRUE(game_->play(e2e::dragCellLine(solved->result.moves.front())));
  // The one slide of the level lands, the ball runs, the tiles fly off: pressing solve all along
  // never opens the offer over them.
  int moving = 0;
  for (int i = 0; i < 600 && !gm->winScreen->activeInHierarchy(); ++i) {
    if (gm->slide.tileAnim || gm->ballRun.ballAnim || gm->levelEndAnim) {
      ++moving;
      offer->SolvePressed();
      EXPECT_FALSE(offer->OfferOpen());
    }
    game_->frame();
  }
  EXPECT_GT(moving, 30);
  EXPECT_TRUE(gm->winScreen->activeInHierarchy());
}

TEST_F(AdsInGame, ANetworkWhoseLoadsFailNeverHoldsThePlayerUp) {
  game_->start();
  ASSERT_TRUE(game_->boardReady());
  // Every card now lacks a picture: each load ends in a failure it reports.
  for (auto& card : HouseAdPresenter::Instance->cards) card.pictures.push_back("Sprites/not_shipped");
  HintsTracker::hintsCount = 0;

  ASSERT_NO_FATAL_FAILURE(winLevel("easy", 1));
  ASSERT_TRUE(game_->play("click Next\n"));
  ASSERT_NO_FATAL_FAILURE(winLevel("easy", 2));
  ASSERT_TRUE(game_->play("click Next\n"));
  EXPECT_FALSE(adShowing());
  EXPECT_TRUE(SlideMaster::slideInProgress) << "no card to show: the next level comes at once";
  ASSERT_TRUE(game_->boardReady());
  EXPECT_EQ(GameManager::instance->LevelNumber, 3);
  EXPECT_EQ(eng::Prefs::getInt("AdsShownStats", 0), 0);

  ASSERT_TRUE(game_->play("click Solve\n"));
  HintOffer* offer = world().findObjectOfType<HintOffer>();
  ASSERT_TRUE(offer->OfferOpen());
  game_->frame();
  EXPECT_FALSE(offer->watchButton->interactable);
  EXPECT_TRUE(offer->noVideoNote->activeInHierarchy());
  ASSERT_TRUE(game_->play("click OfferClose\n"));
  EXPECT_FALSE(offer->OfferOpen());
  EXPECT_FALSE(GameManager::instance->UI_PAUSE);

  bool interstitialFailed = false, rewardedFailed = false;
  for (const auto& line : plat::EngineLog::lines()) {
    interstitialFailed |= line == "House ads: interstitial failed to load: a picture of the card is missing";
    rewardedFailed |= line == "House ads: rewarded hint failed to load: a picture of the card is missing";
  }
  EXPECT_TRUE(interstitialFailed);
  EXPECT_TRUE(rewardedFailed);
}

// No ad is asked for before the privacy choice: the layers sleep under the consent holder, and
// wake with the choice passed on to every adapter.
TEST(AdsConsent, TheAdLayersWaitForThePrivacyChoiceAndTakeItToTheirAdapters) {
  plat::EngineLog::setEcho(false);
  plat::EngineLog::clear();
  e2e::HeadlessGame game(e2e::HeadlessGameOptions("ads-consent").chooseLevel("easy", 1).consentUnanswered());
  game.start();
  // Three seconds: far longer than a load takes.
  game.frames(180);
  ASSERT_NE(Rewards::Instance, nullptr);
  EXPECT_FALSE(Rewards::Instance->IsAvailable("hint"));
  for (const auto& line : plat::EngineLog::lines()) EXPECT_EQ(line.find("House ads:"), std::string::npos) << line;

  ASSERT_TRUE(game.play("click ConsentAccept\n"));
  ASSERT_TRUE(game.runUntil([] { return Rewards::Instance->IsAvailable("hint"); }, 180));
  ASSERT_NE(AdsManager::Instance, nullptr);
  ASSERT_EQ(AdsManager::Instance->services.size(), 1u);
  EXPECT_TRUE(AdsManager::Instance->services[0]->Personalized());
  ASSERT_EQ(Rewards::Instance->providers.size(), 1u);
  EXPECT_TRUE(Rewards::Instance->providers[0]->Personalized());
  plat::EngineLog::setEcho(true);
}

// The built game, as a player's device runs it: start-up with the SDK answering after 5 ms from
// its own thread, two levels won through pointer drags, the card after the second, AdClose, the
// third level; then the hints spent, the video watched, and the reward stored.
TEST(AdsBinary, TwoWinsTheCardAdCloseThenAWatchedVideoPaysTheHints) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("pellway-ads-bin-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  auto drags = [](const std::string& pack, int number) {
    auto solved = e2e::solveShipped(pack, number);
    std::string lines;
    if (!solved) return lines;
    for (const SolveMove& m : solved->result.moves) lines += e2e::dragCellLine(m) + "wait 15\n";
    return lines;
  };
  const std::string one = drags("easy", 1), two = drags("easy", 2);
  ASSERT_FALSE(one.empty());
  ASSERT_FALSE(two.empty());
  const std::string shot = (dir / "interstitial.png").string();
  std::ofstream(dir / "s.txt") << "wait 120\n"
                               << one << "click FastForward\nwait 300\nclick Next\nwait 200\n"
                               << two << "click FastForward\nwait 300\nclick Next\nwait 30\n"
                               << "screenshot " << shot << "\nwait 200\nclick AdClose\nwait 200\n"
                               << "click Solve\nclick Solve\nclick Solve\nclick Solve\nclick Solve\nclick Solve\n"
                               << "click Solve\nwait 10\nclick AdWatch\nwait 360\n";
  const std::string out = (dir / "out.txt").string();
  const int rc =
      e2e::runGameBinary({"--headless", "--screen", "360x640", "--user-dir", (dir / "user").string(), "--start-scene",
                          "main", "--ad-delay", "5", "--pref", "OldPlayer=1", "--pref", "gdprfirst=0", "--pref",
                          "gdprconsent=1", "--input", (dir / "s.txt").string(), "--report", (dir / "r.json").string()},
                         out, false);
  std::ifstream outText(out);
  std::stringstream output;
  output << outText.rdbuf();
  ASSERT_EQ(rc, 0) << output.str();
  std::ifstream in(dir / "r.json");
  const auto report = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(report.is_discarded());
  EXPECT_EQ(report["scene"], "main");
  EXPECT_EQ(report["prefs"]["SelectedLevel"], 3);
  EXPECT_EQ(report["prefs"]["AdsShownStats"], 1);
  EXPECT_EQ(report["prefs"]["HintsCount"], 10);
  auto logged = [&](const std::string& line) {
    for (const auto& l : report["log"])
      if (l == line) return true;
    return false;
  };
  EXPECT_TRUE(logged("Ads: local stand-in ready"));
  EXPECT_TRUE(logged("Ads: local stand-in interstitial loaded")) << "the timer asks the ready SDK for an ad";
  EXPECT_TRUE(logged("House ads: interstitial loaded"));
  EXPECT_TRUE(logged("House ads: rewarded hint loaded"));
  EXPECT_TRUE(fs::exists(shot));
  if (!::testing::Test::HasFailure()) {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
}

#else

// A build without ads: the mediation layers have no network, so the win screen goes straight on,
// and the offer behind an empty hint counter only says when free hints come back.
TEST(AdsOff, TheLayersShowNothingAndTheHintAllowanceStillWorks) {
  plat::EngineLog::setEcho(false);
  e2e::HeadlessGame game(e2e::HeadlessGameOptions("ads-off").chooseLevel("easy", 1).stored({{"OldPlayer", 1}}));
  game.start();
  ASSERT_TRUE(game.boardReady());
  ASSERT_NE(AdsManager::Instance, nullptr);
  EXPECT_TRUE(AdsManager::Instance->services.empty());
  EXPECT_EQ(static_cast<int>(HintsTracker::hintsCount), 3) << "the first run's allowance";
  for (int i = 0; i < 2; ++i) {
    GameManager* gm = GameManager::instance;
    gm->winScreen->setActive(true);
    game.frames(40);
    ASSERT_TRUE(game.play("click Next\n"));
    EXPECT_TRUE(SlideMaster::slideInProgress);
    ASSERT_TRUE(game.boardReady());
  }
  EXPECT_FALSE(eng::Prefs::hasKey("AdsShownStats"));
  HintsTracker::hintsCount = 0;
  ASSERT_TRUE(game.play("click Solve\n"));
  HintOffer* offer = game.world().findObjectOfType<HintOffer>();
  ASSERT_TRUE(offer && offer->OfferOpen());
  EXPECT_EQ(offer->watchButton, nullptr);
  EXPECT_EQ(game.shown("AdWatch"), nullptr);
  EXPECT_NE(game.shown("Refill"), nullptr);
  ASSERT_TRUE(game.play("click OfferClose\n"));
  EXPECT_FALSE(offer->OfferOpen());
  plat::EngineLog::setEcho(true);
}
#endif

}  // namespace
