// Preferences are read with their defaults, so a damaged value (text where a number belongs)
// reads as no choice yet and the pop-up asks again rather than guessing.
#include "consent/GDPRConsentPanel.h"

#include <cctype>
#include <stdexcept>
#include <string_view>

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
  if (resizeSubscribed_ && eng::World::exists())
    eng::World::current().screenResized.remove(this, &GDPRConsentPanel::OnScreenResized);
  resizeSubscribed_ = false;
  if (Instance == this) Instance = nullptr;
}

eng::GameObject* GDPRConsentPanel::LayoutFor(int width, int height) const {
  return width > height ? popUpLandscape : popUpPortrait;
}

void GDPRConsentPanel::start() {
  popUp = LayoutFor(eng::Screen::width(), eng::Screen::height());
  if (!resizeSubscribed_) {
    eng::World::current().screenResized.add(this, &GDPRConsentPanel::OnScreenResized);
    resizeSubscribed_ = true;
  }
  ChangeItemsState(false);
  for (const auto& label : policyDisplay)
    if (label) label->setText(PolicyDisplayText(policyLink));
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

// A window dragged from tall to wide (or back) would otherwise keep a layout that no longer fits:
// the open pop-up changes to the other layout in place, still waiting for the same answer.
void GDPRConsentPanel::OnScreenResized(int width, int height) {
  eng::GameObject* wanted = LayoutFor(width, height);
  if (wanted == nullptr || wanted == popUp) return;
  const bool open = popUp && popUp->activeSelf();
  if (open) popUp->setActive(false);
  popUp = wanted;
  if (open) popUp->setActive(true);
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

std::string PolicyDisplayText(const std::string& link) {
  // A document shipped with the game has no address a player could use; the policy button opens it.
  if (link.rfind("file:", 0) == 0) return {};
  // A web address reads as one without its scheme: "example.org/privacy".
  for (const std::string_view scheme : {"https://", "http://"})
    if (link.compare(0, scheme.size(), scheme) == 0) return link.substr(scheme.size());
  return link;
}

}  // namespace GDPR
