// Writes 1, 2 and 3 stars over levels 1 to 100 of easy, medium and hard.
#include "core/DEBUGlevelStars.h"

#include <string>

#include "engine/Prefs.h"

void DEBUGlevelStars::start() {
  for (int i = 1; i <= 100; ++i) {
    eng::Prefs::setInt("Leveleasy" + std::to_string(i), 1);
    eng::Prefs::setInt("Levelmedium" + std::to_string(i), 2);
    eng::Prefs::setInt("Levelhard" + std::to_string(i), 3);
  }
}
