// The puzzle of a calendar day: made on the device by the pack generator from the date alone and
// proved by the solver, so every machine (and the web build) gets the same level for a date. The
// board size and band follow the weekday, gentle early in the week and largest on Sunday.
#pragma once
#include <optional>
#include <span>
#include <string>

#include "core/rules/PathRules.h"
#include "core/solver/Generator.h"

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

// What the day's level is asked to be: a shipped pack's rules, a board size and a target optimum.
struct DailyPlan {
  const PackSettings* pack = nullptr;
  LevelRequest request;
};
DailyPlan dailyPlan(const CalendarDate& date);

// The day's level, or nothing when the generator found none (never for the dates tested).
std::optional<GeneratedLevel> generateDaily(const CalendarDate& date, std::span<const TileFlags> flagsById);
