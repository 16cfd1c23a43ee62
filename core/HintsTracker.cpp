// Hint counter storage and the one-per-run rule.
#include "core/HintsTracker.h"

#include "engine/Prefs.h"
#include "core/model/StoredRanges.h"

int HintsTracker::HintsCountProperty::get() {
  // The range reaches below zero because ShowSolution subtracts one unchecked: from 0 it stores
  // -1, which must read back.
  return eng::Prefs::getIntIn("HintsCount", kDefault, -stored::kMostCount, stored::kMostCount);
}

void HintsTracker::HintsCountProperty::set(int value) {
  eng::Prefs::setInt("HintsCount", value);
  eng::Prefs::save();
}

void HintsTracker::awake() {
  if (instance == nullptr) {
    instance = this;
  } else if (instance != this) {
    eng::destroy(&gameObject());
  }
  gameObject().dontDestroyOnLoad();
}

void HintsTracker::onDestroy() {
  // A duplicate destroyed in awake is not the registered instance, so its end leaves the
  // survivor's pointer alone.
  if (instance == this) instance = nullptr;
}
