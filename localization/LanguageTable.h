// What the game's three string tables (the game's own, the consent pop-up's and the social
// panels') share: which file a language reads, and the reading of it. The suffixes all come from
// LanguagePair's one table; each string table keeps its own file location, its own keys (the
// social panels name languages in English) and its own errors for what is missing.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace Localization {

// The suffix of each supported language, by tagOf, which raises the caller's own error for a
// language the game's table lacks.
template <class Language, class TagOf>
std::map<Language, std::string> SupportedTags(const std::vector<Language>& supported, TagOf tagOf) {
  std::map<Language, std::string> tags;
  for (const auto& language : supported) tags[language] = tagOf(language);
  return tags;
}

// The suffix of language in tags; null when the table lacks it (the caller picks the fallback).
template <class Language>
const std::string* TagIn(const std::map<Language, std::string>& tags, const Language& language) {
  const auto it = tags.find(language);
  return it == tags.end() ? nullptr : &it->second;
}

// The game's table keyed by English language name, the Unknown row left out (no one names it).
std::map<std::string, std::string> TagsByEnglishName();

// Empties fields and reads location + tag into them; when that file is missing and orUntagged is
// set, location alone. False when no file was read (fields then stay empty); a duplicate key
// throws as ParseLanguageFile does.
bool LoadLanguageTable(const std::string& location, const std::string& tag, std::map<std::string, std::string>& fields,
                       bool orUntagged = false);

}  // namespace Localization
