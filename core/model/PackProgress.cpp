#include "core/model/PackProgress.h"

#include <algorithm>

#include "core/model/ProgressKeys.h"
#include "engine/Prefs.h"

namespace {
// The board writes one completion key and the event dispatcher the other; a level counts as won
// when either holds, so progress made before one of them existed is not lost.
bool won(const std::string& pack, int level) {
  return eng::Prefs::getInt(progress::completedKey(pack, level), 0) != 0 ||
         eng::Prefs::getInt(progress::indexCompletedKey(progress::packIndex(pack), level), 0) != 0;
}
}  // namespace

PackProgress readPackProgress(const std::string& pack, int levels) {
  PackProgress p;
  p.levels = std::max(levels, 0);
  for (int n = 1; n <= p.levels; ++n) {
    if (won(pack, n)) ++p.won;
    p.stars += std::clamp(eng::Prefs::getInt(progress::starKey(pack, n), 0), 0, 3);
  }
  return p;
}

int nextLevelToPlay(const std::string& pack, int levels) {
  for (int n = 1; n <= levels; ++n)
    if (eng::Prefs::getInt(progress::unlockKey(pack, n), 0) != 0 && !won(pack, n)) return n;
  return 0;
}
