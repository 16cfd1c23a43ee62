// The run of consecutive days whose puzzle was solved. Days are counted since 1970 on the local
// calendar. A skipped day breaks the run; a clock set back (a win on a day before the last one
// solved) neither extends nor breaks it, so changing the clock gains and costs nothing.
#pragma once

struct DailyStreak {
  long long lastSolved = -1;  // -1: never solved
  int length = 0;

  // The record after solving the puzzle of `today`.
  DailyStreak afterWin(long long today) const;
  // The run as the card shows it on `today`: still alive when the last day solved is today or
  // yesterday (or later than today, after the clock went back), else 0.
  int shownOn(long long today) const;
};
