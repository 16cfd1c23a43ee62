/*
 * Works out the record that follows a win and the run length to show, leaving the record it starts
 * from unchanged.
 */
#include "core/model/DailyStreak.h"

DailyStreak DailyStreak::afterWin(long long today) const {
  if (lastSolved >= 0 && today <= lastSolved) return *this;
  DailyStreak next;
  next.lastSolved = today;
  next.length = lastSolved >= 0 && today == lastSolved + 1 ? length + 1 : 1;
  return next;
}

int DailyStreak::shownOn(long long today) const {
  if (lastSolved < 0) return 0;
  return today <= lastSolved + 1 ? length : 0;
}
