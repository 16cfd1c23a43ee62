// The run of consecutive days whose puzzle was solved. Days are counted since 1970 on the local
// calendar of the game's clock. A skipped day breaks the run. A last day solved later than today
// means the clock was ahead then or is behind now; that day can be trusted no more than any other
// guess, so it counts as neither today nor yesterday: the run is not shown as alive, and the next
// win starts a new run from its own day, which replaces the stored one. A wrong clock can so cost
// the run it interrupted, never the runs after it (keeping the future day instead would freeze
// every win until the calendar caught up with it).
#pragma once

struct DailyStreak {
  long long lastSolved = -1;  // -1: never solved
  int length = 0;

  // The record after solving the puzzle of `day` while the clock says `today`. A puzzle of an
  // earlier day than the last one solved (opened before midnight, or made again after a restart)
  // changes nothing; a puzzle dated after today counts as today's.
  DailyStreak afterWin(long long day, long long today) const;
  // The run as the card shows it on `today`: alive when the last day solved is today or
  // yesterday, else 0.
  int shownOn(long long today) const;
};
