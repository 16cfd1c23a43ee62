// Dates on the proleptic Gregorian calendar, in integers only, so a day is the same day on every
// machine and in the web build: the daily puzzle's seed and the streak of days both count on it.
#pragma once
#include <optional>
#include <string>

struct CalendarDate {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  bool operator==(const CalendarDate&) const = default;
};

// Days since 1970-01-01 (negative before it), for any proleptic Gregorian date.
long long daysSinceEpoch(const CalendarDate& date);
CalendarDate dateFromDays(long long days);
// 0 = Monday ... 6 = Sunday.
int weekdayOf(const CalendarDate& date);
// "2026-12-24"; nothing for text that is not a real date in that form.
std::string dateText(const CalendarDate& date);
std::optional<CalendarDate> parseDate(const std::string& text);
// The day, as days since 1970, of a local wall-clock time in milliseconds since 1970 (the
// platform clock's localTicks); times before 1970 fall on the day before, not on day 0.
long long dayOfLocalTicks(long long localMillis);
