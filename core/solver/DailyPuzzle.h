// The puzzle of a calendar day: made on the device by the pack generator from the date alone and
// proved by the solver, so every machine (and the web build) gets the same level for a date. The
// board size and band follow the weekday, gentle early in the week and largest on Sunday.
#pragma once
#include <optional>
#include <span>

#include "core/rules/Calendar.h"
#include "core/rules/PathRules.h"
#include "core/solver/Generator.h"

// What the day's level is asked to be: a shipped pack's rules, a board size and a target optimum.
struct DailyPlan {
  const PackSettings* pack = nullptr;
  LevelRequest request;
};
DailyPlan dailyPlan(const CalendarDate& date);

// The day's level, or nothing when the generator found none (never for the dates tested).
std::optional<GeneratedLevel> generateDaily(const CalendarDate& date, std::span<const TileFlags> flagsById);
