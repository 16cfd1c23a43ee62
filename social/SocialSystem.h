// Owns the rate panel that the automatic prompt opens, and the game's store link (which sharing
// sends). One for the run: the first becomes Instance and survives scene changes, a later one
// removes its own object.
#pragma once
#include <string>

#include "engine/Coroutine.h"
#include "engine/Object.h"

namespace FenwrightSocial {

class SocialSystem : public eng::Cloneable<SocialSystem> {
 public:
  static inline SocialSystem* Instance = nullptr;

  std::string androidPackageName;  // appended to shareLinkAndroid at start (a setting)
  std::string iOSAppId;            // appended to shareLinkiOS at start (a setting)
  std::string shareLinkAndroid;    // store page prefix; after start the game's store page
  std::string shareLinkiOS;        // another store's prefix; nothing here opens it
  std::string shareLinkOther;      // unused
  // The game's web page (a setting): the share's first line, an address a friend opens anywhere.
  std::string gamePage;
  // Whether the share names the store page (shareLinkAndroid) as a second line (a setting).
  bool shareStoreLine = true;
  std::string mailSubject = "Pellway Tubes";
  std::string email;  // receiver of the feedback mail (a setting)
  std::string subjectNormal = "Normal rate";
  std::string subjectBad = "Bad rate";
  eng::GameObject* rateCanvasAndroid = nullptr;  // the rate panel (scene data)
  eng::GameObject* rateCanvasIOS = nullptr;      // a second panel; nothing shows it
  // True from the panel's opening until 1 second (unscaled) after it closes.
  bool RateInProgress = false;

  // Opens the panel unless the player has already answered ("Rated" is 1).
  void RatePopUp();
  void OpenRatePanel();
  void CloseRatePanel();
  // The answers: each remembers that the player rated, acts, and closes the panel.
  void LikeButtonClick();    // opens the store page
  void NormalButtonClick();  // feedback mail
  void BadButtonClick();     // feedback mail
  // Opens the feedback mail: the subject line is mailSubject, a blank and subject.
  void SendEmail(const std::string& to, const std::string& subject);
  const std::string& GetShareLink() const { return shareLinkAndroid; }
  // What Share sends: the web page, then the store page on a line of its own where there is one.
  // Without a web page the store page alone, as before there was one.
  std::string ShareMessage() const;

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  eng::Coroutine settleAfterClose();
};

}  // namespace FenwrightSocial
