// The fonts that hold each script's glyphs, and the languages whose tables ship, shared by the
// game's string table and the pop-ups' own tables (consent, social), so every label of a language
// is drawn with the same face.
#pragma once
#include <vector>

#include "platform/Device.h"

namespace fonts {

// DejaVu Sans covers the Latin and Cyrillic tables.
inline constexpr const char* kDefault = "DejaVu Sans:bold";
// Traditional shapes for generic Chinese too: both read the "_cn_tr" table.
inline constexpr const char* kTraditionalChinese = "Noto Sans CJK TC:bold";
inline constexpr const char* kSimplifiedChinese = "Noto Sans CJK SC:bold";
inline constexpr const char* kJapanese = "Noto Sans CJK JP:bold";
inline constexpr const char* kKorean = "Noto Sans CJK KR:bold";
// Holds the Arabic presentation forms that the shaper emits, and the digits; no Latin letters,
// which is why the Arabic tables transliterate the game's name.
inline constexpr const char* kArabic = "Noto Sans Arabic:bold";

// The sixteen tables, by the languages that read them. Chinese (generic) is listed beside
// ChineseTraditional so a bare "zh" locale gets Chinese.
inline std::vector<plat::DeviceLanguage> shippedLanguages() {
  using L = plat::DeviceLanguage;
  return {L::English,           L::Romanian, L::German,  L::French,  L::Spanish,
          L::Portuguese,        L::Turkish,  L::Russian, L::Chinese, L::ChineseTraditional,
          L::ChineseSimplified, L::Japanese, L::Korean,  L::Italian, L::Dutch,
          L::Norwegian,         L::Arabic};
}

}  // namespace fonts
