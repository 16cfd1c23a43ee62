// Reading a pack's stored stars into its summary row.
#include "core/StarCalculator.h"

#include <algorithm>

#include "core/model/ProgressKeys.h"
#include "engine/Prefs.h"
#include "engine/Ui.h"

// The minimum over all levels: stars of 3, 2 and 3 give 2. A single level at 0 settles the answer,
// so the scan stops there.
int StarCalculator::Summary() const {
  if (LevelsCount < 1) return 3;
  int summary = 3;
  for (int i = 1; i <= LevelsCount; ++i) {
    const int s = eng::Prefs::getIntIn(progress::starKey(difficulty, i), 0, 0, 3);
    if (s == 0) return 0;
    summary = std::min(summary, s);
  }
  return summary;
}

void StarCalculator::start() {
  const int summary = Summary();
  if (summary < 0) return;
  // Stars fill cumulatively: a summary of 2 fills star1 and star2. The pass with j = 0 matches no
  // star and changes nothing.
  for (int j = 0; j <= summary; ++j) fillStars(j);
}

void StarCalculator::fillStars(int i) {
  eng::GameObject* star = i == 1 ? star1 : i == 2 ? star2 : i == 3 ? star3 : nullptr;
  if (star == nullptr) return;
  if (auto* image = star->getComponent<eng::UiImage>()) image->sprite = starSprite;
}
