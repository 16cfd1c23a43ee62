// The rows are the game's own (one table, so the pop-up and the labels never pick different files);
// only the error for a missing language is the pop-up's.
#include "consent/LanguagePair.h"

#include "consent/Exceptions.h"
#include "localization/LanguagePair.h"

namespace GDPR::Localization {

const std::map<plat::DeviceLanguage, std::string>& LanguagePair::languageTags() {
  return ::Localization::LanguagePair::languageTags();
}

const std::string& LanguagePair::GetTag(plat::DeviceLanguage language) {
  const auto& table = languageTags();
  const auto it = table.find(language);
  if (it == table.end())
    throw Exceptions::LanguageFileMissing(
        std::string(plat::languageEnglishName(language)) +
        ". Consider adding it to the languages dictionary in LanguageManagerUtilities");
  return it->second;
}

}  // namespace GDPR::Localization
