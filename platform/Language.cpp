// Device languages: English names, POSIX locale mapping and the form escaping of URLs.
// The language table is the one place that knows which ISO 639 codes name which language.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/AsciiCase.h"
#include "platform/Device.h"
#include "platform/Log.h"

namespace plat {
namespace {

struct LanguageRow {
  DeviceLanguage lang;
  const char* englishName;
  const char* isoCodes;  // space-separated ISO 639-1 codes (and old aliases) for this language
  const char* culture;   // BCP 47 tag when the language is chosen by name, not by locale
};

constexpr std::array<LanguageRow, 43> kLanguages{{
    {DeviceLanguage::Afrikaans, "Afrikaans", "af", "af-ZA"},
    {DeviceLanguage::Arabic, "Arabic", "ar", "ar"},
    {DeviceLanguage::Basque, "Basque", "eu", "eu-ES"},
    {DeviceLanguage::Belarusian, "Belarusian", "be", "be-BY"},
    {DeviceLanguage::Bulgarian, "Bulgarian", "bg", "bg-BG"},
    {DeviceLanguage::Catalan, "Catalan", "ca", "ca-ES"},
    {DeviceLanguage::Chinese, "Chinese", "", "zh"},
    {DeviceLanguage::Czech, "Czech", "cs", "cs-CZ"},
    {DeviceLanguage::Danish, "Danish", "da", "da-DK"},
    {DeviceLanguage::Dutch, "Dutch", "nl", "nl-NL"},
    {DeviceLanguage::English, "English", "en", "en-US"},
    {DeviceLanguage::Estonian, "Estonian", "et", "et-EE"},
    {DeviceLanguage::Faroese, "Faroese", "fo", "fo-FO"},
    {DeviceLanguage::Finnish, "Finnish", "fi", "fi-FI"},
    {DeviceLanguage::French, "French", "fr", "fr-FR"},
    {DeviceLanguage::German, "German", "de", "de-DE"},
    {DeviceLanguage::Greek, "Greek", "el", "el-GR"},
    {DeviceLanguage::Hebrew, "Hebrew", "he iw", "he-IL"},
    {DeviceLanguage::Hungarian, "Hungarian", "hu", "hu-HU"},
    {DeviceLanguage::Icelandic, "Icelandic", "is", "is-IS"},
    {DeviceLanguage::Indonesian, "Indonesian", "id in", "id-ID"},
    {DeviceLanguage::Italian, "Italian", "it", "it-IT"},
    {DeviceLanguage::Japanese, "Japanese", "ja", "ja-JP"},
    {DeviceLanguage::Korean, "Korean", "ko", "ko-KR"},
    {DeviceLanguage::Latvian, "Latvian", "lv", "lv-LV"},
    {DeviceLanguage::Lithuanian, "Lithuanian", "lt", "lt-LT"},
    {DeviceLanguage::Norwegian, "Norwegian", "nb nn no", "nb-NO"},
    {DeviceLanguage::Polish, "Polish", "pl", "pl-PL"},
    {DeviceLanguage::Portuguese, "Portuguese", "pt", "pt-PT"},
    {DeviceLanguage::Romanian, "Romanian", "ro", "ro-RO"},
    {DeviceLanguage::Russian, "Russian", "ru", "ru-RU"},
    {DeviceLanguage::SerboCroatian, "SerboCroatian", "sr hr bs sh", "hr-HR"},
    {DeviceLanguage::Slovak, "Slovak", "sk", "sk-SK"},
    {DeviceLanguage::Slovenian, "Slovenian", "sl", "sl-SI"},
    {DeviceLanguage::Spanish, "Spanish", "es", "es-ES"},
    {DeviceLanguage::Swedish, "Swedish", "sv", "sv-SE"},
    {DeviceLanguage::Thai, "Thai", "th", "th-TH"},
    {DeviceLanguage::Turkish, "Turkish", "tr", "tr-TR"},
    {DeviceLanguage::Ukrainian, "Ukrainian", "uk", "uk-UA"},
    {DeviceLanguage::Vietnamese, "Vietnamese", "vi", "vi-VN"},
    // Chinese is told apart by territory or script below, so its rows carry no code.
    {DeviceLanguage::ChineseSimplified, "ChineseSimplified", "", "zh-CN"},
    {DeviceLanguage::ChineseTraditional, "ChineseTraditional", "", "zh-TW"},
    {DeviceLanguage::Unknown, "Unknown", "", ""},
}};

bool codeListHas(const char* list, const std::string& code) {
  std::string_view rest(list);
  while (!rest.empty()) {
    auto space = rest.find(' ');
    auto word = rest.substr(0, space);
    if (word == code) return true;
    if (space == std::string_view::npos) break;
    rest.remove_prefix(space + 1);
  }
  return false;
}

// Splits "ll_TT.codeset@modifier" (or the BCP 47 "ll-Script-TT") into lower-case language and
// the remaining subtags, also lower case.
struct LocaleParts {
  std::string language;
  std::vector<std::string> subtags;
  std::string modifier;
};

LocaleParts splitLocale(const std::string& locale) {
  LocaleParts parts;
  std::string body = locale;
  if (auto at = body.find('@'); at != std::string::npos) {
    parts.modifier = plat::asciiLower(body.substr(at + 1));
    body.resize(at);
  }
  if (auto dot = body.find('.'); dot != std::string::npos) body.resize(dot);
  std::replace(body.begin(), body.end(), '-', '_');
  std::size_t start = 0;
  bool first = true;
  while (start <= body.size()) {
    auto sep = body.find('_', start);
    std::string piece =
        plat::asciiLower(body.substr(start, sep == std::string::npos ? std::string::npos : sep - start));
    if (first) {
      parts.language = piece;
      first = false;
    } else if (!piece.empty()) {
      parts.subtags.push_back(piece);
    }
    if (sep == std::string::npos) break;
    start = sep + 1;
  }
  return parts;
}

const LanguageRow& rowOf(DeviceLanguage lang) {
  for (const auto& row : kLanguages)
    if (row.lang == lang) return row;
  return kLanguages.back();
}

}  // namespace

const char* languageEnglishName(DeviceLanguage lang) { return rowOf(lang).englishName; }

DeviceLanguage languageFromEnglishName(const std::string& name) {
  for (const auto& row : kLanguages)
    if (name == row.englishName) return row.lang;
  return DeviceLanguage::Unknown;
}

DeviceLanguage languageFromLocale(const std::string& locale) {
  const auto parts = splitLocale(locale);
  if (parts.language.empty() || parts.language == "c" || parts.language == "posix") return DeviceLanguage::Unknown;
  if (parts.language == "zh") {
    // Traditional characters: by script (zh_Hant, zh@hant) or by the territories that write them.
    for (const auto& tag : parts.subtags) {
      if (tag == "hant" || tag == "tw" || tag == "hk" || tag == "mo") return DeviceLanguage::ChineseTraditional;
      if (tag == "hans") return DeviceLanguage::ChineseSimplified;
    }
    if (parts.modifier == "hant") return DeviceLanguage::ChineseTraditional;
    // A bare "zh" names no script: it is generic Chinese, which the game reads in the traditional
    // table. Any territory not listed above writes simplified characters.
    if (parts.subtags.empty() && parts.modifier.empty()) return DeviceLanguage::Chinese;
    return DeviceLanguage::ChineseSimplified;
  }
  for (const auto& row : kLanguages)
    if (codeListHas(row.isoCodes, parts.language)) return row.lang;
  return DeviceLanguage::Unknown;
}

std::string localeFromEnvironment() {
  // The order POSIX gives them for message catalogues; an empty value counts as unset.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (value && *value) return value;
  }
  return "C";
}

std::string cultureFromLocale(const std::string& locale) {
  const auto parts = splitLocale(locale);
  if (parts.language.empty() || parts.language == "c" || parts.language == "posix") return "";
  std::string tag = parts.language;
  for (const auto& sub : parts.subtags) {
    tag += '-';
    if (sub.size() == 4) {  // script subtag, title case
      tag += static_cast<char>(std::toupper(static_cast<unsigned char>(sub[0])));
      tag += sub.substr(1);
    } else {
      for (char c : sub) tag += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  return tag;
}

std::string cultureOfLanguage(DeviceLanguage lang) { return rowOf(lang).culture; }

LanguageChoice chooseLanguage(const std::string& englishName) {
  LanguageChoice choice;
  if (!englishName.empty()) {
    choice.language = languageFromEnglishName(englishName);
    if (choice.language == DeviceLanguage::Unknown && englishName != "Unknown")
      EngineLog::write("Device language \"" + englishName + "\" is not known; using Unknown");
    choice.culture = cultureOfLanguage(choice.language);
    return choice;
  }
  const auto locale = localeFromEnvironment();
  choice.language = languageFromLocale(locale);
  choice.culture = cultureFromLocale(locale);
  return choice;
}

std::string escapeUrl(const std::string& text) {
  // Form escaping: letters, digits and "-_.*" stand as they are, a space becomes "+", every other
  // byte of the UTF-8 text becomes "%" and two upper-case hex digits.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (unsigned char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '*') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace plat
