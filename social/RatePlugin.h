// The second rate panel, opened from a button (RateButton), with its own in-memory cadence of
// games per run. Its answers do not close the panel; the panel's buttons may do that themselves.
#pragma once
#include <string>

#include "engine/Object.h"

namespace Fenwright_Rate {

class RatePlugin : public eng::Cloneable<RatePlugin> {
 public:
  static inline RatePlugin* instance = nullptr;

  std::string androidPackageName;
  std::string iOSAppId;
  std::string shareLinkAndroid;  // store page prefix; after start the game's store page
  std::string shareLinkiOS;      // not opened
  std::string shareLinkOther;    // unused
  std::string email;             // receiver of the feedback mail (a setting)
  std::string subjectNormal = "Normal rate";
  std::string subjectBad = "Bad rate";
  eng::GameObject* rateCanvas = nullptr;  // this plugin's panel (scene data)
  int gamesPlayed = 0;                    // this run only
  int minGamesBeforeShow = 4;
  int showRate = 5;
  bool rateEnabled = true;  // cleared at start when the player has rated

  // Counts a game and opens the panel at games minGamesBeforeShow, + showRate, + 2 showRate...
  void UpdateRate();
  void OpenRatePanel();
  void CloseRatePanel();
  void LikeButtonClick();    // store page, then "Rated" = 1
  void NormalButtonClick();  // feedback mail
  void BadButtonClick();     // feedback mail
  // Subject line: the application's display name, a blank, and subject.
  void SendEmail(const std::string& to, const std::string& subject);

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;
};

}  // namespace Fenwright_Rate
