/*
 * Turns dates into day numbers and back, and derives weekdays and the day of a clock time from
 * them. Both directions count years from March, so a leap day is the last of its year, and group
 * them in eras of 400 years, which have 146097 days each.
 */
#include "core/rules/Calendar.h"

#include <cstdio>

namespace {
bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int daysInMonth(int y, int m) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

// The civil-calendar day count, done with integers only so it is the same everywhere.
long long daysSinceEpoch(const CalendarDate& d) {
  // January and February belong to the year before: 1970-01-01 gives y 1969, era 4, yoe 369, mp
  // 10, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 is 0.
  const long long y = d.year - (d.month <= 2 ? 1 : 0);
  // Division truncates toward zero, so negative years are shifted first to round down.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long mp = (d.month + 9) % 12;
  const long long doy = (153 * mp + 2) / 5 + d.day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CalendarDate dateFromDays(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  CalendarDate d;
  d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
  return d;
}

int weekdayOf(const CalendarDate& date) {
  // 1970-01-01 was a Thursday (3 with Monday as 0).
  const long long w = (daysSinceEpoch(date) + 3) % 7;
  return static_cast<int>(w < 0 ? w + 7 : w);
}

std::string dateText(const CalendarDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::optional<CalendarDate> parseDate(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  // Digits are settled first, so std::stoi cannot throw or accept a sign.
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  CalendarDate d{std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2))};
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysInMonth(d.year, d.month)) return std::nullopt;
  return d;
}

long long dayOfLocalTicks(long long localMillis) {
  constexpr long long kDayMillis = 86'400'000;
  // One millisecond before 1970 divides to 0 with remainder -1, hence day -1.
  const long long day = localMillis / kDayMillis;
  return localMillis % kDayMillis < 0 ? day - 1 : day;
}
