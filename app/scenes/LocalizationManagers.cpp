// The run-long string table: the device's language among the sixteen shipped tables, English
// otherwise, and the fonts that hold each script's glyphs (fontconfig patterns of the Noto fonts
// for Chinese, Japanese, Korean and Arabic; DejaVu Sans covers the Latin and Cyrillic tables).
#include "app/scenes/Scenes.h"
#include "engine/Object.h"
#include "localization/LanguageManager.h"

namespace {

using L = plat::DeviceLanguage;

constexpr const char* kDefaultFont = "DejaVu Sans:bold";
// Traditional shapes for generic Chinese too: both read the "_cn_tr" table.
constexpr const char* kTraditionalChineseFont = "Noto Sans CJK TC:bold";
constexpr const char* kSimplifiedChineseFont = "Noto Sans CJK SC:bold";
constexpr const char* kJapaneseFont = "Noto Sans CJK JP:bold";
constexpr const char* kKoreanFont = "Noto Sans CJK KR:bold";
// Holds the Arabic presentation forms that the shaper emits, and the digits; no Latin letters,
// which is why the Arabic table transliterates the game's name.
constexpr const char* kArabicFont = "Noto Sans Arabic:bold";

}  // namespace

void createLocalizationManagers() {
  if (Localization::LanguageManager::Instance) return;
  eng::GameObject* root = eng::createObject("LanguageManager");
  root->addComponentConfigured<Localization::LanguageManager>([](Localization::LanguageManager& m) {
    m.useDeviceLanguage = true;
    m.defaultLanguage = L::English;
    // Chinese (generic), what a bare "zh" locale names, is listed beside ChineseTraditional: both
    // read the "_cn_tr" table.
    m.supportedLanguages = {L::English,  L::Romanian, L::German,   L::French,  L::Spanish,
                            L::Portuguese, L::Turkish, L::Russian, L::Chinese, L::ChineseTraditional,
                            L::ChineseSimplified, L::Japanese, L::Korean, L::Italian, L::Dutch,
                            L::Norwegian, L::Arabic};
    m.defaultFont = kDefaultFont;
    m.specialFonts = {
        {kSimplifiedChineseFont, {L::ChineseSimplified}},
        {kTraditionalChineseFont, {L::ChineseTraditional, L::Chinese}},
        {kJapaneseFont, {L::Japanese}},
        {kKoreanFont, {L::Korean}},
        {kArabicFont, {L::Arabic}},
    };
  });
}
