/*
 * Works out a new streak record from a win, or the length to show, without changing the record it
 * is called on.
 */
#include "core/model/DailyStreak.h"

#include <algorithm>

DailyStreak DailyStreak::afterWin(long long day, long long today) const {
  day = std::min(day, today);
  const bool trusted = lastSolved >= 0 && lastSolved <= today;
  if (trusted && day <= lastSolved) return *this;
  DailyStreak next;
  next.lastSolved = day;
  // From day 100 with length 4, a win on day 101 gives 5 and one on day 103 gives 1.
  next.length = trusted && day == lastSolved + 1 ? length + 1 : 1;
  return next;
}

int DailyStreak::shownOn(long long today) const {
  if (lastSolved < 0 || lastSolved > today) return 0;
  return today <= lastSolved + 1 ? length : 0;
}
