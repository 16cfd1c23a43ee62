// The same languages as the game's table, so a player never meets the rate panel or Share in
// English beside a translated game: Romanian reads "_ro", traditional and generic Chinese "_cn_tr".
#include "social/LanguageManagerSocial.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "localization/LanguageFile.h"

namespace FenwrightSocial {

void LanguageManagerSocial::awake() {
  if (instance != nullptr && instance != this) {
    eng::destroy(&gameObject());
    return;
  }
  instance = this;
  gameObject().dontDestroyOnLoad();

  fields.clear();
  languageTags = {
      {"English", ""},      {"German", "_de"},  {"French", "_fr"},   {"Spanish", "_es"},
      {"Portuguese", "_pt"}, {"Turkish", "_tr"}, {"Russian", "_ru"}, {"ChineseSimplified", "_zh_cn"},
      {"Japanese", "_ja"},  {"Korean", "_kr"},  {"Italian", "_it"},  {"Dutch", "_nl"},
      {"Norwegian", "_no"}, {"Arabic", "_ar"},  {"Romanian", "_ro"}, {"ChineseTraditional", "_cn_tr"},
      {"Chinese", "_cn_tr"},
  };
  if (useDeviceLanguage) language = plat::languageEnglishName(eng::Application::systemLanguage());
  const auto it = languageTags.find(language);
  languageTag = it != languageTags.end() ? it->second : "";
  LoadLanguage();
}

void LanguageManagerSocial::onDestroy() {
  if (instance == this) instance = nullptr;
}

void LanguageManagerSocial::LoadLanguage() {
  fields.clear();
  auto text = eng::Resources::loadText(kFileLocation + languageTag);
  if (!text) text = eng::Resources::loadText(kFileLocation);
  if (!text) {
    eng::engineLog(std::string("Social texts: no resource ") + kFileLocation);
    return;
  }
  ::Localization::ParseLanguageFile(*text, fields);
}

void LanguageManagerSocial::SetLanguage(const std::string& newLanguage) {
  if (debugging) return;
  language = newLanguage;
  languageTag = languageTags.at(language);
  LoadLanguage();
}

std::string LanguageManagerSocial::Get(const std::string& key) const {
  return fields.at(key);
}

std::string LanguageManagerSocial::GetFont() const {
  for (const auto& category : specialFonts)
    if (std::find(category.languages.begin(), category.languages.end(), language) != category.languages.end())
      return category.font;
  return defaultFont;
}

}  // namespace FenwrightSocial
