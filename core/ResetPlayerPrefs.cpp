// Deletes all preferences, then reopens the first level of every pack as the level manager does.
#include "core/ResetPlayerPrefs.h"

#include "core/model/Constants.h"
#include "core/model/ProgressKeys.h"
#include "engine/Prefs.h"

void ResetPlayerPrefs::start() {
  eng::Prefs::deleteAll();
  for (const std::string& pack : Constants::Difficulty) eng::Prefs::setInt(progress::unlockKey(pack, 1), 1);
}
