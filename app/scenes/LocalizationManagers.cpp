// The run-long string table: the device's language among the sixteen shipped tables, English
// otherwise, and the fonts that hold each script's glyphs.
#include "app/scenes/LanguageFonts.h"
#include "app/scenes/Scenes.h"
#include "engine/Object.h"
#include "localization/LanguageManager.h"

void createLocalizationManagers() {
  if (Localization::LanguageManager::Instance) return;
  using L = plat::DeviceLanguage;
  eng::GameObject* root = eng::createObject("LanguageManager");
  root->addComponentConfigured<Localization::LanguageManager>([](Localization::LanguageManager& m) {
    m.useDeviceLanguage = true;
    m.defaultLanguage = L::English;
    m.supportedLanguages = fonts::shippedLanguages();
    m.defaultFont = fonts::kDefault;
    m.specialFonts = {
        {fonts::kSimplifiedChinese, {L::ChineseSimplified}},
        {fonts::kTraditionalChinese, {L::ChineseTraditional, L::Chinese}},
        {fonts::kJapanese, {L::Japanese}},
        {fonts::kKorean, {L::Korean}},
        {fonts::kArabic, {L::Arabic}},
    };
  });
}
