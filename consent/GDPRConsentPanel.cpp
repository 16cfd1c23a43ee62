// Preferences are read with their defaults, so a damaged value (text where a number belongs)
// reads as no choice yet and the pop-up asks again rather than guessing.
#include "consent/GDPRConsentPanel.h"

#include <stdexcept>

#include "engine/Prefs.h"
#include "engine/World.h"

namespace GDPR {

void GDPRConsentPanel::awake() {
  if (Instance != nullptr && Instance != this) {
    eng::destroy(&gameObject());
    return;
  }
  Instance = this;
  gameObject().dontDestroyOnLoad();
}

void GDPRConsentPanel::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GDPRConsentPanel::start() {
  // Chosen once: turning the device later keeps the layout of the run's start.
  popUp = eng::Screen::width() > eng::Screen::height() ? popUpLandscape : popUpPortrait;
  ChangeItemsState(false);
  for (const auto& label : policyDisplay)
    if (label) label->setText(policyLink);
  personalized = eng::Prefs::getInt(prefStorageKey, 0) == 1;
  if (eng::Prefs::getInt(prefFirstTimeKey, 1) == 1) {
    OpenPopUp();
    return;
  }
  ChangeConsent(personalized);
}

void GDPRConsentPanel::ChangeConsent(bool value) {
  personalized = value;
  eng::Prefs::setInt(prefFirstTimeKey, 0);
  eng::Prefs::setInt(prefStorageKey, value ? 1 : 0);
  // A choice is worth keeping even if the game is killed right after it.
  eng::Prefs::save();
  OnConsentChange.invoke();
  ChangeItemsState(true);
}

void GDPRConsentPanel::OpenPopUp() {
  if (popUp) popUp->setActive(true);
}

void GDPRConsentPanel::OpenPrivacyPolicy() { eng::Application::openUrl(policyLink); }

void GDPRConsentPanel::ChangeItemsState(bool state) {
  for (const auto& o : enableAfterConsent)
    if (o) o->setActive(state);
}

void GDPRButton::OpenGDPR() {
  if (GDPRConsentPanel::Instance == nullptr) throw std::logic_error("no consent panel is registered");
  GDPRConsentPanel::Instance->OpenPopUp();
}

}  // namespace GDPR
