// The privacy-consent pop-up's controller, one for the run. It keeps the player's choice about
// personalised ads (stored in the preferences, re-applied at every start), hides a set of objects
// until a choice exists, and opens the privacy policy. The ad layer reads AsBool / AsInt and may
// listen to OnConsentChange.
#pragma once
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Ui.h"

namespace GDPR {

class GDPRConsentPanel : public eng::Cloneable<GDPRConsentPanel> {
 public:
  static inline GDPRConsentPanel* Instance = nullptr;

  static constexpr const char* prefStorageKey = "gdprconsent";  // 1 accepted, 0 declined
  static constexpr const char* prefFirstTimeKey = "gdprfirst";  // 1 until the first choice

  eng::GameObject* popUpLandscape = nullptr;  // scene data
  eng::GameObject* popUpPortrait = nullptr;   // scene data; also used for square screens
  eng::GameObject* popUp = nullptr;           // the layout for the screen's current shape
  // Weak: the panel outlives every scene, and the objects listed here may belong to one.
  std::vector<eng::Ref<eng::UiText>> policyDisplay;           // labels that show policyLink
  std::vector<eng::Ref<eng::GameObject>> enableAfterConsent;  // hidden until a choice exists
  std::string policyLink;                                     // a setting of the build
  bool personalized = false;
  eng::Event<> OnConsentChange;

  bool AsBool() const { return personalized; }
  int AsInt() const { return personalized ? 1 : 0; }

  // Applies and stores a choice, raises OnConsentChange and shows enableAfterConsent. It does not
  // hide the pop-up: its buttons do that.
  void ChangeConsent(bool value);
  void OpenPopUp();
  void OpenPrivacyPolicy();
  void ChangeItemsState(bool state);

  // The layout a screen of this size gets: landscape only when it is wider than high.
  eng::GameObject* LayoutFor(int width, int height) const;

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void OnScreenResized(int width, int height);
  bool resizeSubscribed_ = false;
};

// What a policy label shows for an address: a web address without its scheme; nothing for a
// file:// address, whose path inside the install (or bare file name) means nothing to a player,
// while the policy button beside the label opens it anyway.
std::string PolicyDisplayText(const std::string& link);

// For a settings button in any scene: reopens the pop-up so the choice can be changed.
class GDPRButton : public eng::Cloneable<GDPRButton> {
 public:
  // Needs a registered panel (a null dereference is the alternative; it throws instead).
  void OpenGDPR();
};

}  // namespace GDPR
