// The daily puzzle: a date gives the same level on every machine (compared with files made once
// and checked in), the week turns through its board sizes, every day's level passes the solver's
// check, and the streak breaks on a skipped day and never waits for a day the clock was ahead to.
#include <gtest/gtest.h>

#include <cstdint>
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

// Players have played these days and their stars are stored by day: a change to the maker or to
// the search it judges boards with must leave their levels as they were, byte for byte. The digest
// is of the files the maker wrote for 2026-12-01 to 2027-01-02, each file's text in turn.
TEST(DailyPuzzle, DaysAlreadyPlayedKeepTheirLevels) {
  const auto flags = catalogue();
  ASSERT_FALSE(flags.empty());
  std::uint64_t digest = 0xcbf29ce484222325ull;
  for (long long day = daysSinceEpoch({2026, 12, 1}); day <= daysSinceEpoch({2027, 1, 2}); ++day) {
    const auto made = generateDaily(dateFromDays(day), flags);
    ASSERT_TRUE(made) << dateText(dateFromDays(day));
    for (unsigned char c : toJson(made->level) + "\n") digest = (digest ^ c) * 0x100000001b3ull;
  }
  EXPECT_EQ(digest, 0x02a9746747d16717ull);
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

// Each step wins the puzzle of `day` while the clock says `today`, from what the step before left.
TEST(DailyStreak, SkippedDaysBreakItAndADayAheadOfTheClockCountsForNothing) {
  struct Step {
    const char* what;
    long long day, today;
    long long lastSolved;
    int length;
    int shownNextDay;  // on the day after `today`
  };
  const Step steps[] = {
      {"a first win", 100, 100, 100, 1, 1},
      {"the next day's", 101, 101, 101, 2, 2},
      {"the same day twice counts once", 101, 101, 101, 2, 2},
      {"yesterday's puzzle, won after midnight, changes nothing", 100, 102, 101, 2, 0},
      {"after a skipped day a new run", 104, 104, 104, 1, 1},
      {"the clock ahead: a day far off starts its own run", 2000, 2000, 2000, 1, 1},
      {"the clock back: the future day is replaced and a new run starts", 105, 105, 105, 1, 1},
      {"and the days after count again", 106, 106, 106, 2, 2},
      {"a puzzle dated after today counts as today's", 108, 107, 107, 3, 3},
  };
  DailyStreak s;
  EXPECT_EQ(s.shownOn(100), 0);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    s = s.afterWin(step.day, step.today);
    EXPECT_EQ(s.lastSolved, step.lastSolved);
    EXPECT_EQ(s.length, step.length);
    EXPECT_EQ(s.shownOn(step.today), step.length) << "alive on the day it was won";
    EXPECT_EQ(s.shownOn(step.today + 1), step.shownNextDay);
  }
  // A stored day ahead of the clock is no live run, whatever length it carries.
  EXPECT_EQ((DailyStreak{500, 9}).shownOn(499), 0);
  EXPECT_EQ((DailyStreak{500, 9}).shownOn(501), 9);
}

TEST(DailyStreak, KeysNeverMeetAPacksKeys) {
  std::set<std::string> packKeys;
  for (const std::string& pack : Constants::Difficulty)
    for (int n = 1; n <= 400; ++n)
      for (const std::string& k :
           {progress::starKey(pack, n), progress::unlockKey(pack, n), progress::completedKey(pack, n),
            progress::indexCompletedKey(progress::packIndex(pack), n), progress::highestWonKey(pack)})
        packKeys.insert(k);
  for (const std::string& k : {progress::dailyStarKey(20811), std::string(progress::kDailyLastSolvedKey),
                               std::string(progress::kDailyStreakKey)})
    EXPECT_EQ(packKeys.count(k), 0u) << k;
}

}  // namespace
