/*
 * Turns the shared suffix table into one keyed by English name, and loads a language's strings by
 * joining file location and suffix, with an optional retry without the suffix.
 */
#include "localization/LanguageTable.h"

#include "engine/Resources.h"
#include "localization/LanguageFile.h"
#include "localization/LanguagePair.h"

namespace Localization {

std::map<std::string, std::string> TagsByEnglishName() {
  std::map<std::string, std::string> tags;
  for (const auto& [language, tag] : LanguagePair::languageTags())
    if (language != plat::DeviceLanguage::Unknown) tags[plat::languageEnglishName(language)] = tag;
  return tags;
}

bool LoadLanguageTable(const std::string& location, const std::string& tag, std::map<std::string, std::string>& fields,
                       bool orUntagged) {
  // Cleared before loading, so strings of the previous language cannot survive a failed load.
  fields.clear();
  auto text = eng::Resources::loadText(location + tag);
  if (!text && orUntagged) text = eng::Resources::loadText(location);
  if (!text) return false;
  ParseLanguageFile(*text, fields);
  return true;
}

}  // namespace Localization
