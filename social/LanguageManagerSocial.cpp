// The game's own table by English name, so a player never meets the rate panel or Share in English
// beside a translated game: Romanian reads "_ro", traditional and generic Chinese "_cn_tr".
#include "social/LanguageManagerSocial.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "localization/LanguageTable.h"

namespace FenwrightSocial {

void LanguageManagerSocial::awake() {
  if (instance != nullptr && instance != this) {
    eng::destroy(&gameObject());
    return;
  }
  instance = this;
  gameObject().dontDestroyOnLoad();

  fields.clear();
  languageTags = ::Localization::TagsByEnglishName();
  if (useDeviceLanguage) language = plat::languageEnglishName(eng::Application::systemLanguage());
  const std::string* tag = ::Localization::TagIn(languageTags, language);
  languageTag = tag ? *tag : "";
  LoadLanguage();
}

void LanguageManagerSocial::onDestroy() {
  // A duplicate destroyed by awake also ends here, and the check keeps it from clearing the
  // survivor's pointer.
  if (instance == this) instance = nullptr;
}

void LanguageManagerSocial::LoadLanguage() {
  if (!::Localization::LoadLanguageTable(kFileLocation, languageTag, fields, /*orUntagged=*/true))
    eng::engineLog(std::string("Social texts: no resource ") + kFileLocation);
}

void LanguageManagerSocial::SetLanguage(const std::string& newLanguage) {
  if (debugging) return;
  language = newLanguage;
  // Unlike awake, `at` has no fallback: only names in the table get as far as LoadLanguage.
  languageTag = languageTags.at(language);
  LoadLanguage();
}

std::string LanguageManagerSocial::Get(const std::string& key) const { return fields.at(key); }

std::string LanguageManagerSocial::GetFont() const {
  // Categories are tried in order, so a language listed in two gets the earlier one's font.
  for (const auto& category : specialFonts)
    if (std::find(category.languages.begin(), category.languages.end(), language) != category.languages.end())
      return category.font;
  return defaultFont;
}

}  // namespace FenwrightSocial
