// The daily allowance of free solutions and the 24-hour unlimited period after a watched ad, kept
// as dates in the preferences. Checked once per run, when its scene starts. One per run.
#pragma once
#include "engine/Object.h"

class HintsTrackerLegacy : public eng::Cloneable<HintsTrackerLegacy> {
 public:
  static inline HintsTrackerLegacy* instance = nullptr;
  // Local wall-clock milliseconds since 1970 (the platform clock's ticks).
  long long oldDate = 0;        // when the last unlimited period began
  long long lastHintsDate = 0;  // when the free allowance was last renewed
  int solutionCount = 0;
  bool limitedSolution = true;  // false while an unlimited period runs

  // The preference "SolutionLimit" (default 3): free solutions of the current day.
  struct SolutionLimitProperty {
    static constexpr int kDefault = 3;
    operator int() const;
    SolutionLimitProperty& operator=(int value);
  };
  SolutionLimitProperty solutionLimit;

  static constexpr long long kDayMillis = 24LL * 60 * 60 * 1000;

  void UnlockHints();
  void CheckUnlimitedAds();
  void CheckFreeHints();

  // Local wall-clock now, from the platform clock.
  static long long Now();

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  // The date stored under key, or fallback when absent. A text that does not read as a date in
  // the culture raises Localization::FormatException, after the key has been put back to
  // fallback: left alone it would fail every later start too, and a player who changed the
  // device language would never see the allowance renewed again.
  static long long ReadDate(const char* key, long long fallback);
  static void WriteDate(const char* key, long long localMillis);
};
