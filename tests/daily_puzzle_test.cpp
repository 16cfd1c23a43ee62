// The daily puzzle: a date gives the same level on every machine (compared with files made once
// and checked in), the week turns through its board sizes, every day's level passes the solver's
// check, and the streak survives a clock set back but not a skipped day.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/model/DailyStreak.h"
#include "core/model/ProgressKeys.h"
#include "core/model/Constants.h"
#include "core/rules/TileCatalogueFlags.h"
#include "core/solver/DailyPuzzle.h"
#include "platform/TextFile.h"

namespace {

std::vector<TileFlags> catalogue() {
  auto c = loadTileCatalogue(std::string(PELLWAY_SOURCE_ASSETS) + "/tiles.json");
  return c ? c->flags : std::vector<TileFlags>{};
}

TEST(DailyPuzzle, ADateGivesTheCheckedInLevel) {
  const auto flags = catalogue();
  ASSERT_FALSE(flags.empty());
  for (const char* date : {"2026-12-24", "2026-12-27", "2027-02-28", "2028-02-29"}) {
    SCOPED_TRACE(date);
    const auto expected = plat::readTextFile(std::string(PELLWAY_TESTS_DIR) + "/daily/daily_" + date + ".json");
    ASSERT_TRUE(expected);
    const auto made = generateDaily(*parseDate(date), flags);
    ASSERT_TRUE(made);
    EXPECT_EQ(toJson(made->level) + "\n", *expected);
  }
}

TEST(DailyPuzzle, TheWeekTurnsThroughSizesAndEveryDayIsProved) {
  const auto flags = catalogue();
  // Monday 2026-12-21 to Sunday 2026-12-27, then the next Monday.
  const long long monday = daysSinceEpoch({2026, 12, 21});
  std::set<int> sizes;
  std::set<std::string> boards;
  for (int d = 0; d < 8; ++d) {
    const CalendarDate date = dateFromDays(monday + d);
    SCOPED_TRACE(dateText(date));
    EXPECT_EQ(weekdayOf(date), d % 7);
    const auto made = generateDaily(date, flags);
    ASSERT_TRUE(made);
    const DailyPlan plan = dailyPlan(date);
    EXPECT_EQ(made->level.LevelGrid, plan.request.size);
    EXPECT_GE(made->level.optimumMoves, plan.pack->minOptimum);
    EXPECT_LE(made->level.optimumMoves, plan.pack->maxOptimum);
    const LevelCheck check = checkLevel(made->level, flags);
    EXPECT_TRUE(check.ok) << check.problem;
    sizes.insert(made->level.LevelGrid);
    boards.insert(toJson(made->level));
  }
  EXPECT_GE(sizes.size(), 3u) << "the week does not turn through board sizes";
  EXPECT_EQ(boards.size(), 8u) << "two days share a level";
}

TEST(DailyPuzzle, CalendarArithmetic) {
  struct Case {
    CalendarDate date;
    long long days;
    int weekday;
  };
  for (const Case& c : {Case{{1970, 1, 1}, 0, 3}, Case{{2000, 2, 29}, 11016, 1}, Case{{2026, 12, 24}, 20811, 3},
                        Case{{1969, 12, 31}, -1, 2}, Case{{2100, 3, 1}, 47541, 0}}) {
    SCOPED_TRACE(dateText(c.date));
    EXPECT_EQ(daysSinceEpoch(c.date), c.days);
    EXPECT_EQ(dateFromDays(c.days), c.date);
    EXPECT_EQ(weekdayOf(c.date), c.weekday);
  }
  for (const char* bad : {"2026-02-29", "2026-13-01", "2026-00-10", "2026-1-01", "20261224", "2026-12-32", ""})
    EXPECT_FALSE(parseDate(bad)) << bad;
  EXPECT_EQ(parseDate("2028-02-29"), (CalendarDate{2028, 2, 29}));
}

TEST(DailyStreak, SkippedDaysBreakItAndAClockSetBackNeitherExtendsNorBreaksIt) {
  DailyStreak s;
  EXPECT_EQ(s.shownOn(100), 0);
  s = s.afterWin(100);
  s = s.afterWin(101);
  s = s.afterWin(101);  // the same day twice counts once
  EXPECT_EQ(s.length, 2);
  EXPECT_EQ(s.shownOn(102), 2) << "yesterday's win keeps the run alive today";
  EXPECT_EQ(s.shownOn(103), 0) << "a skipped day breaks the run";
  // The clock goes back two days: a win then is no new day in the run, and the run still stands.
  const DailyStreak back = s.afterWin(99);
  EXPECT_EQ(back.length, 2);
  EXPECT_EQ(back.lastSolved, 101);
  EXPECT_EQ(back.shownOn(99), 2);
  // After the skip, the next win starts a fresh run.
  EXPECT_EQ(s.afterWin(103).length, 1);
  EXPECT_EQ(s.afterWin(102).length, 3);
}

TEST(DailyStreak, KeysNeverMeetAPacksKeys) {
  std::set<std::string> packKeys;
  for (const std::string& pack : Constants::Difficulty)
    for (int n = 1; n <= 400; ++n)
      for (const std::string& k : {progress::starKey(pack, n), progress::unlockKey(pack, n), progress::completedKey(pack, n),
                                   progress::indexCompletedKey(progress::packIndex(pack), n), progress::highestWonKey(pack)})
        packKeys.insert(k);
  for (const std::string& k : {progress::dailyStarKey(20811), std::string(progress::kDailyLastSolvedKey),
                               std::string(progress::kDailyStreakKey)})
    EXPECT_EQ(packKeys.count(k), 0u) << k;
}

}  // namespace
