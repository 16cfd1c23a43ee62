// Decides when the automatic rate prompt opens: after a first number of finished levels, then
// after every further block, counting across runs in the preferences. A player who has rated
// sees nothing, but the counters run on.
#pragma once
#include "engine/Object.h"

namespace FenwrightSocial {

class RatePopUpManager : public eng::Cloneable<RatePopUpManager> {
 public:
  static inline RatePopUpManager* Instance = nullptr;
  static constexpr const char* LevelsCountPref = "RateLevelsCount";
  static constexpr const char* PopUpRatePref = "LastPopUpRate";

  int actualPopupTarget = 0;  // levels between the last prompt and the next
  int firstPopupTarget = 10;
  int secondPopupTarget = 20;
  int levelsCount = 0;  // levels counted since the last prompt

  // Counts one finished level and prompts when due. A target of 0 never prompts, -1 always.
  // Needs a SocialSystem (std::logic_error otherwise).
  void IncrementCount();

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace FenwrightSocial
