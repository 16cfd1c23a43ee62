/*
 * Counts finished levels in the preferences and asks SocialSystem for the rate panel once the
 * count is a multiple of the target. awake loads both numbers, so it must run before
 * IncrementCount.
 */
#include "social/RatePopUpManager.h"

#include <stdexcept>

#include "engine/Prefs.h"
#include "social/SocialSystem.h"
#include "core/model/StoredRanges.h"

namespace FenwrightSocial {

void RatePopUpManager::awake() {
  if (Instance != nullptr && Instance != this) {
    eng::destroy(&gameObject());
    return;
  }
  Instance = this;
  gameObject().dontDestroyOnLoad();
  // Damaged values (a text where a number belongs) read as their defaults.
  actualPopupTarget = eng::Prefs::getIntIn(PopUpRatePref, firstPopupTarget, -stored::kMostCount, stored::kMostCount);
  levelsCount = eng::Prefs::getIntIn(LevelsCountPref, 0, 0, stored::kMostCount);
}

void RatePopUpManager::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void RatePopUpManager::IncrementCount() {
  if (SocialSystem::Instance == nullptr) throw std::logic_error("the rate prompt needs a SocialSystem");
  ++levelsCount;
  // Testing for 0 first also keeps the modulo from dividing by zero. A target of 10 makes the
  // tenth level due.
  if (actualPopupTarget != 0 && levelsCount % actualPopupTarget == 0) {
    SocialSystem::Instance->RatePopUp();
    if (SocialSystem::Instance->RateInProgress)
      eng::Prefs::setInt("AskReviewShows", eng::Prefs::getIntIn("AskReviewShows", 0, 0, stored::kMostCount) + 1);
    // The longer target and the fresh count apply even when RatePopUp opened nothing.
    eng::Prefs::setInt(PopUpRatePref, secondPopupTarget);
    actualPopupTarget = eng::Prefs::getIntIn(PopUpRatePref, firstPopupTarget, -stored::kMostCount, stored::kMostCount);
    levelsCount = 0;
  }
  eng::Prefs::setInt(LevelsCountPref, levelsCount);
}

}  // namespace FenwrightSocial
