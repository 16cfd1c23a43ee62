#include "core/model/WinRecord.h"

#include "core/model/DailyStreak.h"
#include "core/model/ProgressKeys.h"
#include "core/model/StoredRanges.h"
#include "core/model/Today.h"
#include "core/rules/StarRules.h"
#include "engine/Prefs.h"

int recordWin(const LevelChoice& choice, int optimumMoves, int movesTaken) {
  const int stars = starsEarned(optimumMoves, movesTaken);
  if (choice.kind == LevelChoice::Kind::TestPlay) return stars;
  choice.storeWin(stars);
  switch (choice.kind) {
    case LevelChoice::Kind::Daily: {
      // The day's puzzle keeps its own stars and the run of days; no pack's keys are touched.
      const DailyStreak before{eng::Prefs::getIntIn(progress::kDailyLastSolvedKey, -1, -1, stored::kLastDay),
                               eng::Prefs::getIntIn(progress::kDailyStreakKey, 0, 0, stored::kMostCount)};
      const DailyStreak after = before.afterWin(choice.number, todayOnGameClock());
      eng::Prefs::setInt(progress::kDailyLastSolvedKey, static_cast<int>(after.lastSolved));
      eng::Prefs::setInt(progress::kDailyStreakKey, after.length);
      break;
    }
    case LevelChoice::Kind::Made:
      // Won: "More levels" makes the pack's next level from now on instead of offering this one again.
      if (eng::Prefs::getInt(progress::endlessOpenKey(choice.pack), 0) == choice.number)
        eng::Prefs::deleteKey(progress::endlessOpenKey(choice.pack));
      break;
    case LevelChoice::Kind::Pack:
      eng::Prefs::setInt(progress::indexCompletedKey(progress::packIndex(choice.pack), choice.number), 1);
      break;
    case LevelChoice::Kind::Friend:
    case LevelChoice::Kind::TestPlay:
      break;
  }
  // On disk at once, as the dispatcher's unlock keys are: a game killed on the win screen must
  // not come back with the level won but starless.
  eng::Prefs::save();
  return stars;
}
