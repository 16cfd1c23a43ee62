// Every preference key built from a pack and a level number. Each family keeps the spelling the
// saved games already hold, except that a pack name ending in a digit is followed by "_" before
// the level number: "extra" 21 and "extra2" 1 would otherwise both be "Levelextra21".
#pragma once
#include <string>

namespace progress {

// The level the menus chose, which the puzzle scene opens: the pack name it is played under
// ("easy", "daily", "endless_easy") and its number.
inline constexpr const char* kSelectedPackKey = "SelectedDifficulty";
inline constexpr const char* kSelectedLevelKey = "SelectedLevel";

// Best stars of a level, 1 to 3, under the pack name as given: "Leveleasy12", "Levelextra2_1".
std::string starKey(const std::string& pack, int level);
// Set once the level is open, under the lower-cased pack name: "Leveleasy2unlocked",
// "Levelextra3_9unlocked".
std::string unlockKey(const std::string& pack, int level);
// Set once the level is won, under the pack's index among the pack names: "0Completed12".
std::string indexCompletedKey(int packIndex, int level);
// Set once the level is won, under the lower-cased pack name: "easyCompleted12".
std::string completedKey(const std::string& pack, int level);
// The highest level won in a pack, under the pack name as given: "onesignaleasy".
std::string highestWonKey(const std::string& pack);

// The daily puzzle's keys. No pack key starts with "Daily" ("Level..." and "onesignal..." lead,
// the completion keys end in "Completed" and a number), so a pack of any name never meets them.
// Best stars of the day's puzzle, by its day (days since 1970): "DailyStars_20811".
std::string dailyStarKey(long long day);
// The days-since-1970 number of the last day solved, and the run of days solved up to it.
inline constexpr const char* kDailyLastSolvedKey = "DailyLastSolved";
inline constexpr const char* kDailyStreakKey = "DailyStreak";

// Best stars of a level a friend sent, by its content id: "FriendStars_3f2a...". Like the daily
// keys, no pack key starts with "Friend".
std::string friendStarKey(const std::string& contentId);

// Levels past a pack's end: best stars of the n-th one made ("EndlessStars_easy_3") and how many
// the pack has made so far ("EndlessMade_easy"), which is also the next one's seed index.
std::string endlessStarKey(const std::string& pack, int number);
std::string endlessMadeKey(const std::string& pack);
// The number of the level past the pack's end that was handed out and is not won yet (absent or 0:
// none), which "More levels" opens again instead of making a new one.
std::string endlessOpenKey(const std::string& pack);

// Position of the lower-cased pack name among the shipped pack names; -1 for any other name.
int packIndex(const std::string& pack);

}  // namespace progress
