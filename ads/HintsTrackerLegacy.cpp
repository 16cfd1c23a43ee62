// The date rules of the hint allowance. Spending it: a renewed day tops the run's hint counter
// up to the day's allowance, so a player who ran out gets free hints back the next day.
#include "ads/HintsTrackerLegacy.h"

#include "core/HintsTracker.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "localization/CultureDate.h"
#include "core/model/StoredRanges.h"

namespace {
// Compares two stored dates with the local clock, each against a limit of one day. At start
// CheckUnlimitedAds sets limitedSolution from the age of AdHintsWatched, then CheckFreeHints tops
// up the counter if LastFreeHintsDate is over a day old; UnlockHints opens a new unlimited day. An
// absent date reads as ten days ago, well past the limit, so a first start is limited but gets its
// free hints.
constexpr long long kTenDaysMillis = 10 * HintsTrackerLegacy::kDayMillis;
}  // namespace

HintsTrackerLegacy::SolutionLimitProperty::operator int() const {
  return eng::Prefs::getIntIn("SolutionLimit", kDefault, 0, stored::kMostCount);
}

HintsTrackerLegacy::SolutionLimitProperty& HintsTrackerLegacy::SolutionLimitProperty::operator=(int value) {
  eng::Prefs::setInt("SolutionLimit", value);
  return *this;
}

long long HintsTrackerLegacy::Now() {
  if (!eng::World::exists()) return 0;
  const plat::Clock* clock = eng::World::current().platform().clock;
  return clock ? clock->localTicks() : 0;
}

long long HintsTrackerLegacy::ReadDate(const char* key, long long fallback) {
  if (!eng::Prefs::hasKey(key)) return fallback;
  const std::string text = eng::Prefs::getString(key, "");
  const std::string culture = eng::Application::cultureName();
  if (auto d = Localization::TryParseGeneralDate(text, culture)) return *d;
  // The old text is already in hand, so the parse below still fails on it while the next start
  // finds the fallback.
  WriteDate(key, fallback);
  return Localization::ParseGeneralDate(text, culture);
}

void HintsTrackerLegacy::WriteDate(const char* key, long long localMillis) {
  eng::Prefs::setString(key, Localization::FormatGeneralDate(localMillis, eng::Application::cultureName()));
}

void HintsTrackerLegacy::awake() {
  if (instance != nullptr && instance != this) {
    eng::destroy(&gameObject());
    return;
  }
  instance = this;
  gameObject().dontDestroyOnLoad();
}

void HintsTrackerLegacy::start() {
  if (instance == this) CheckUnlimitedAds();
}

void HintsTrackerLegacy::onDestroy() {
  if (instance == this) instance = nullptr;
}

void HintsTrackerLegacy::CheckUnlimitedAds() {
  const long long now = Now();
  // If this read throws, CheckFreeHints is not reached in this start.
  oldDate = ReadDate("AdHintsWatched", now - kTenDaysMillis);
  const long long since = now - oldDate;
  // An age of 23 hours keeps the period and 25 ends it. A negative age, from a clock set back
  // before the stored date, ends it too.
  if (since > kDayMillis || since < 0) {
    WriteDate("AdHintsWatched", now - kTenDaysMillis);
    limitedSolution = true;
  } else {
    limitedSolution = false;
  }
  CheckFreeHints();
}

void HintsTrackerLegacy::CheckFreeHints() {
  const long long now = Now();
  lastHintsDate = ReadDate("LastFreeHintsDate", now - kTenDaysMillis);
  if (now - lastHintsDate <= kDayMillis) return;
  solutionLimit = 3;
  WriteDate("LastFreeHintsDate", now);
  // Raises the counter to the limit instead of adding: 1 becomes 3, while 5 stays 5.
  if (HintsTracker::hintsCount < solutionLimit) HintsTracker::hintsCount = solutionLimit;
}

void HintsTrackerLegacy::UnlockHints() {
  WriteDate("AdHintsWatched", Now());
  eng::Prefs::setInt("UnlimitedHints", 1);
  // Set directly because the stored date is compared only when CheckUnlimitedAds runs.
  limitedSolution = false;
}
