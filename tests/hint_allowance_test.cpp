// The daily hint allowance on a stepped clock set by the test: the first run's defaults, the
// 24-hour unlimited period after a watched ad, the clock set back, a free allowance renewed once a
// day (and topping the hint counter up to it), dates written in the device culture's own form,
// and a stored date that does not read as one.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ads/HintsTrackerLegacy.h"
#include "core/HintsTracker.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "localization/CultureDate.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

constexpr long long kHour = 60LL * 60 * 1000;
// 2026-12-24 03:45:00 on the local wall clock.
constexpr long long kNow = 1798083900000LL;

class Allowance : public ::testing::Test {
 protected:
  void SetUp() override { boot("English"); }
  void TearDown() override {
    world_.reset();
    backend_.reset();
    plat::EngineLog::setEcho(true);
  }
  void boot(const std::string& language) {
    plat::EngineLog::setEcho(false);
    world_.reset();
    backend_.reset();
    plat::BackendConfig config;
    config.language = language;
    backend_ = plat::makeHeadlessBackend(config);
    backend_->setLocalTicks(kNow);
    world_ = std::make_unique<eng::World>(backend_->platform());
    world_->registerScene("s", 0, [] {});
    world_->loadSceneNow("s");
    tracker_ = eng::createObject("HintsTrackerLegacy")->addComponent<HintsTrackerLegacy>();
  }
  std::string culture() const { return eng::Application::cultureName(); }
  std::string at(long long ticks) const { return Localization::FormatGeneralDate(ticks, culture()); }
  void store(const char* key, std::optional<long long> ticks) {
    if (ticks) eng::Prefs::setString(key, at(*ticks));
  }

  std::unique_ptr<plat::HeadlessBackend> backend_;
  std::unique_ptr<eng::World> world_;
  HintsTrackerLegacy* tracker_ = nullptr;
};

TEST_F(Allowance, AFirstRunStoresTenDaysBackAndRenewsTheAllowanceAtOnce) {
  EXPECT_FALSE(eng::Prefs::hasKey("AdHintsWatched")) << "nothing is stored before the check";
  world_->runFrame();  // the scene start runs the check
  EXPECT_EQ(eng::Prefs::getString("AdHintsWatched"), at(kNow - 240 * kHour));
  EXPECT_TRUE(tracker_->limitedSolution);
  EXPECT_EQ(eng::Prefs::getInt("SolutionLimit", 0), 3);
  EXPECT_EQ(eng::Prefs::getString("LastFreeHintsDate"), at(kNow));
  EXPECT_FALSE(eng::Prefs::hasKey("UnlimitedHints"));
}

TEST_F(Allowance, TheUnlimitedPeriodRunsFor24HoursAndEndsWhenTheClockGoesBack) {
  struct Case {
    const char* what;
    std::optional<long long> watched;  // "AdHintsWatched", relative to now
    bool limited;
    bool rewritten;  // back to ten days before now
  };
  const Case cases[] = {
      {"never watched", std::nullopt, true, true},         {"an hour ago", -1 * kHour, false, false},
      {"23 hours ago", -23 * kHour, false, false},         {"25 hours ago", -25 * kHour, true, true},
      {"clock set back two hours", 2 * kHour, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Prefs::deleteAll();
    if (c.watched) store("AdHintsWatched", kNow + *c.watched);
    tracker_->limitedSolution = !c.limited;
    tracker_->CheckUnlimitedAds();
    EXPECT_EQ(tracker_->limitedSolution, c.limited);
    const std::string expected = c.rewritten ? at(kNow - 240 * kHour) : at(kNow + *c.watched);
    EXPECT_EQ(eng::Prefs::getString("AdHintsWatched"), expected);
  }
}

TEST_F(Allowance, UnlockHintsStartsAPeriodThatLaterChecksSeeUntilADayHasPassed) {
  tracker_->UnlockHints();
  EXPECT_FALSE(tracker_->limitedSolution);
  EXPECT_EQ(eng::Prefs::getInt("UnlimitedHints", 0), 1);
  EXPECT_EQ(eng::Prefs::getString("AdHintsWatched"), at(kNow));
  backend_->setLocalTicks(kNow + 20 * kHour);
  tracker_->CheckUnlimitedAds();
  EXPECT_FALSE(tracker_->limitedSolution);
  backend_->setLocalTicks(kNow + 25 * kHour);
  tracker_->CheckUnlimitedAds();
  EXPECT_TRUE(tracker_->limitedSolution);
}

TEST_F(Allowance, TheFreeAllowanceIsRenewedOnceADayAndTopsTheHintCounterUp) {
  struct Case {
    const char* what;
    std::optional<long long> renewed;  // "LastFreeHintsDate", relative to now
    int hintsBefore;
    bool renews;
    int hintsAfter;
  };
  const Case cases[] = {
      {"never renewed, out of hints", std::nullopt, 0, true, 3},
      {"renewed two hours ago", -2 * kHour, 0, false, 0},
      {"renewed yesterday, one hint left", -25 * kHour, 1, true, 3},
      {"renewed yesterday, ten hints from a video", -25 * kHour, 10, true, 10},
      {"a date in the future", 5 * kHour, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Prefs::deleteAll();
    eng::Prefs::setInt("SolutionLimit", 1);
    if (c.renewed) store("LastFreeHintsDate", kNow + *c.renewed);
    HintsTracker::hintsCount = c.hintsBefore;
    tracker_->CheckFreeHints();
    EXPECT_EQ(eng::Prefs::getInt("SolutionLimit", 0), c.renews ? 3 : 1);
    EXPECT_EQ(eng::Prefs::getString("LastFreeHintsDate"), c.renews ? at(kNow) : at(kNow + *c.renewed));
    EXPECT_EQ(static_cast<int>(HintsTracker::hintsCount), c.hintsAfter);
  }
}

TEST_F(Allowance, DatesAreWrittenInTheCulturesOwnForm) {
  boot("German");
  ASSERT_EQ(culture(), "de-DE");
  world_->runFrame();
  // Short date and time with seconds, the German way.
  EXPECT_EQ(eng::Prefs::getString("LastFreeHintsDate"), "24.12.26, 03:45:00");
  EXPECT_EQ(Localization::TryParseGeneralDate("24.12.26, 03:45:00", "de-DE"), kNow);
}

TEST_F(Allowance, ADateThatDoesNotReadStopsTheCheckOnceAndIsPutRightForTheNextRun) {
  // Written by an English device, read after the player switched it to German.
  boot("German");
  eng::Prefs::setString("AdHintsWatched", Localization::FormatGeneralDate(kNow - kHour, "en-US"));
  eng::Prefs::setString("LastFreeHintsDate", "yesterday-ish");
  eng::Prefs::setInt("SolutionLimit", 1);
  tracker_->limitedSolution = false;
  EXPECT_THROW(tracker_->CheckUnlimitedAds(), Localization::FormatException);
  EXPECT_FALSE(tracker_->limitedSolution) << "the flag keeps its value";
  EXPECT_EQ(eng::Prefs::getInt("SolutionLimit", 0), 1) << "nothing renewed in this run";
  EXPECT_THROW(tracker_->CheckFreeHints(), Localization::FormatException);
  EXPECT_EQ(eng::Prefs::getInt("SolutionLimit", 0), 1);

  // The next start reads both dates again, now in the device's culture.
  tracker_->CheckUnlimitedAds();
  EXPECT_TRUE(tracker_->limitedSolution);
  EXPECT_EQ(eng::Prefs::getInt("SolutionLimit", 0), 3);
  EXPECT_EQ(eng::Prefs::getString("LastFreeHintsDate"), at(kNow));
}

}  // namespace
