#include "core/solver/DailyPuzzle.h"

#include <array>

namespace {

// One row per weekday, Monday first: the pack whose rules the board follows, its size, and where
// in the pack's band the target sits (0 = bottom, 1 = top).
struct WeekdayRule {
  const char* pack;
  int size;
  double bandPoint;
};
constexpr std::array<WeekdayRule, 7> kWeek = {{
    {"easy", 5, 0.6},
    {"medium", 5, 0.5},
    {"medium", 5, 0.9},
    {"hard", 6, 0.4},
    {"hard", 6, 0.8},
    {"extra", 7, 0.5},
    {"extra2", 7, 0.5},
}};

// The date's own stream of numbers: a fixed mix of the day number, so neighbouring days share
// nothing and no pack's seed is reused.
std::uint64_t dailySeed(const CalendarDate& date) {
  std::uint64_t z = static_cast<std::uint64_t>(daysSinceEpoch(date)) + 0xDA11'7000'0000'0000ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

DailyPlan dailyPlan(const CalendarDate& date) {
  const WeekdayRule& rule = kWeek[static_cast<std::size_t>(weekdayOf(date))];
  DailyPlan plan;
  plan.pack = findPack(rule.pack);
  plan.request.size = rule.size;
  plan.request.seed = dailySeed(date);
  if (plan.pack) {
    const int span = plan.pack->maxOptimum - plan.pack->minOptimum;
    plan.request.targetOptimum = plan.pack->minOptimum + static_cast<int>(rule.bandPoint * span + 0.5);
    plan.request.tolerance = plan.request.targetOptimum > 6 ? 1 : 0;
    plan.request.needBooster = plan.pack->boosters && (plan.request.seed & 1u) != 0;
  }
  return plan;
}

std::optional<GeneratedLevel> generateDaily(const CalendarDate& date, std::span<const TileFlags> flagsById) {
  const DailyPlan plan = dailyPlan(date);
  if (!plan.pack) return std::nullopt;
  return generateLevel(*plan.pack, plan.request, flagsById);
}
