// Deletes all preferences, then reopens the first level of every pack as the level manager does and
// marks the (empty) results as of the shipped pack order.
#include "core/ResetPlayerPrefs.h"

#include "core/model/Constants.h"
#include "core/model/ProgressKeys.h"
#include "core/model/ResultsMove.h"
#include "engine/Prefs.h"

void ResetPlayerPrefs::start() {
  eng::Prefs::deleteAll();
  // What is won from here on is of the shipped order; without the key it would count as the first
  // release's and be moved at the next start.
  if (progress::shippedPackOrder() > 0) eng::Prefs::setInt(progress::kPackOrderKey, progress::shippedPackOrder());
  for (const std::string& pack : Constants::Difficulty) eng::Prefs::setInt(progress::unlockKey(pack, 1), 1);
}
