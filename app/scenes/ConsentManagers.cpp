// The privacy pop-up, made once for the run with the other service managers: its own string table
// (assets/Consent), a portrait and a landscape layout over everything but the fades and slides,
// and the run-long holder of what must wait for the player's choice.
#include <string>

#include "BuildSettings.h"
#include "app/scenes/LanguageFonts.h"
#include "app/scenes/MenuKit.h"
#include "app/scenes/PopUpKit.h"
#include "app/scenes/Scenes.h"
#include "consent/GDPRConsentPanel.h"
#include "consent/GDPRLocalization.h"
#include "consent/GDPRTranslatedImage.h"
#include "consent/GDPRTranslatedText.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "platform/UrlOpener.h"
#include "ui/PopUpBackKey.h"

namespace {

using GDPR::Localization::GDPRLocalization;
using GDPR::Localization::GDPRTranslatedText;

constexpr const char* kTableLocation = "Consent/values";
constexpr const char* kBadgeSprite = "Sprites/ui/consent_badge";
constexpr const char* kPolicyDocument = "privacy-policy";

eng::Ref<eng::GameObject>& gatedRoot() {
  static eng::Ref<eng::GameObject> root;
  return root;
}

bool rightToLeft() { return GDPRLocalization::Instance && GDPRLocalization::Instance->languageTag == "_ar"; }
float mirrored(float x) { return rightToLeft() ? -x : x; }

eng::GameObject* consentLabel(eng::GameObject* parent, const std::string& name, const std::string& key,
                              eng::Vec3 position, eng::Vec2 size, float fontSize, eng::Color color, bool wrap) {
  return popup::translatedLabel<GDPRTranslatedText>(parent, name, key, position, size, fontSize, color, wrap);
}

eng::GameObject* consentButton(eng::GameObject* parent, const std::string& name, const char* face,
                               const std::string& key, eng::Vec3 position, eng::Vec2 size, float fontSize,
                               std::function<void()> onClick) {
  return popup::translatedButton<GDPRTranslatedText>(parent, name, face, key, position, size, fontSize,
                                                     std::move(onClick));
}

// The policy address in a Latin face whatever the language: it is an address, not a translation.
// A caption under the text, sized per layout: the wide panel is drawn smaller on its screen.
eng::UiText* policyLabel(eng::GameObject* parent, eng::Vec3 position, eng::Vec2 size, float fontSize) {
  auto* o = menu::makeRect(parent, "PolicyLink", menu::kCentre, position, size);
  return o->addComponentConfigured<eng::UiText>([fontSize](eng::UiText& t) {
    t.fontFamily = fonts::kDefault;
    t.fontSize = fontSize;
    t.color = menu::kMutedCream;
    t.shrinkToFit = true;
  });
}

void badge(eng::GameObject* panel, eng::Vec3 position, float size) {
  auto* b = menu::makeRect(panel, "Badge", menu::kCentre, position, {size, size});
  b->addComponentConfigured<eng::UiImage>([](eng::UiImage& i) {
    i.raycastTarget = false;
    i.preserveAspect = true;
  });
  b->addComponentConfigured<GDPR::Localization::GDPRTranslatedImage>(
      [](GDPR::Localization::GDPRTranslatedImage& t) { t.file = kBadgeSprite; });
}

struct Answers {
  std::function<void()> accept, decline, policy;
};

// Tall screens: one column, the answer buttons at the bottom where the thumb is.
eng::GameObject* portraitLayout(eng::GameObject* root, const Answers& a, eng::UiText*& policy) {
  eng::GameObject* panel = nullptr;
  auto* shell = popup::makeShell(root, "PopUpPortrait", {960, 1560}, panel);
  badge(panel, {0, 590, 0}, 250);
  consentLabel(panel, "Title", "consent_title", {0, 400, 0}, {860, 130}, 76, menu::kCream, false);
  consentLabel(panel, "Body", "consent_body", {0, 110, 0}, {860, 430}, 46, menu::kWhite, true);
  policy = policyLabel(panel, {0, -155, 0}, {860, 56}, 30);
  consentButton(panel, "ConsentPolicy", "button_wide_secondary", "consent_policy", {0, -260, 0}, {600, 130}, 42,
                a.policy);
  consentButton(panel, "ConsentAccept", "button_wide", "consent_accept", {0, -450, 0}, {720, 180}, 58, a.accept);
  consentButton(panel, "ConsentDecline", "button_wide_secondary", "consent_decline", {0, -635, 0}, {720, 150}, 50,
                a.decline);
  return shell;
}

// Wide screens: the badge beside the text, the three buttons in one row.
eng::GameObject* landscapeLayout(eng::GameObject* root, const Answers& a, eng::UiText*& policy) {
  eng::GameObject* panel = nullptr;
  auto* shell = popup::makeShell(root, "PopUpLandscape", {2000, 1240}, panel);
  badge(panel, {mirrored(-690), 170, 0}, 420);
  consentLabel(panel, "Title", "consent_title", {mirrored(220), 440, 0}, {1360, 140}, 84, menu::kCream, false);
  consentLabel(panel, "Body", "consent_body", {mirrored(220), 150, 0}, {1360, 400}, 50, menu::kWhite, true);
  policy = policyLabel(panel, {mirrored(220), -110, 0}, {1360, 70}, 40);
  // Reading order: the policy first, then decline, then accept at the reading end.
  consentButton(panel, "ConsentPolicy", "button_wide_secondary", "consent_policy", {mirrored(-640), -400, 0},
                {560, 150}, 44, a.policy);
  consentButton(panel, "ConsentDecline", "button_wide_secondary", "consent_decline", {0, -400, 0}, {600, 170}, 52,
                a.decline);
  consentButton(panel, "ConsentAccept", "button_wide", "consent_accept", {mirrored(640), -400, 0}, {600, 170}, 56,
                a.accept);
  return shell;
}

std::string policyAddress() {
  if (*build::privacyPolicyUrl) return build::privacyPolicyUrl;
  if (auto* res = eng::World::exists() ? eng::World::current().platform().resources : nullptr)
    if (auto file = res->filePath(kPolicyDocument, {".html"})) return plat::fileUrlOf(*file);
  return {};
}

}  // namespace

eng::GameObject* afterConsentRoot() { return gatedRoot().get(); }

void createConsentManagers() {
  if (GDPR::GDPRConsentPanel::Instance) return;
  using L = plat::DeviceLanguage;
  eng::createObject("GDPRLocalization")->addComponentConfigured<GDPRLocalization>([](GDPRLocalization& t) {
    t.useDeviceLanguage = true;
    t.supportedLanguages = fonts::shippedLanguages();
    t.fileLocation = kTableLocation;
    t.defaultFont = fonts::kDefault;
    t.specialFonts = {
        {fonts::kSimplifiedChinese, {L::ChineseSimplified}},
        {fonts::kTraditionalChinese, {L::ChineseTraditional, L::Chinese}},
        {fonts::kJapanese, {L::Japanese}},
        {fonts::kKorean, {L::Korean}},
        {fonts::kArabic, {L::Arabic}},
    };
  });

  auto* gated = eng::createObject("AfterConsent");
  gated->dontDestroyOnLoad();
  gatedRoot() = gated;

  auto* root = popup::makeOverlay("GDPRConsent");
  auto* panel = root->addComponentConfigured<GDPR::GDPRConsentPanel>([&](GDPR::GDPRConsentPanel& p) {
    p.policyLink = policyAddress();
    p.enableAfterConsent = {gated};
  });

  // The pop-up's own buttons put it away once the choice is applied.
  auto choose = [panel](bool personalised) {
    return [panel, personalised] {
      panel->ChangeConsent(personalised);
      if (panel->popUp) panel->popUp->setActive(false);
    };
  };
  const Answers answers{choose(true), choose(false), [panel] { panel->OpenPrivacyPolicy(); }};
  eng::UiText* portraitPolicy = nullptr;
  eng::UiText* landscapePolicy = nullptr;
  panel->popUpPortrait = portraitLayout(root, answers, portraitPolicy);
  panel->popUpLandscape = landscapeLayout(root, answers, landscapePolicy);
  panel->policyDisplay = {portraitPolicy, landscapePolicy};
  // The back key leaves the pop-up without an answer: it comes back at the next start.
  for (eng::GameObject* layout : {panel->popUpPortrait, panel->popUpLandscape}) {
    layout->addComponentConfigured<PopUpBackKey>(
        [layout](PopUpBackKey& b) { b.onBack = [layout] { layout->setActive(false); }; });
    layout->setActive(false);
  }
}
