// The consent table's own copy of the language-to-suffix table, so the pop-up does not depend on
// the game's table being built (and says which language is missing when asked for one it lacks).
#pragma once
#include <map>
#include <string>

#include "platform/Device.h"

namespace GDPR::Localization {

class LanguagePair {
 public:
  static const std::map<plat::DeviceLanguage, std::string>& languageTags();
  // Throws Exceptions::LanguageFileMissing naming the language when the table lacks it.
  static const std::string& GetTag(plat::DeviceLanguage language);
};

}  // namespace GDPR::Localization
