// The consent table's view of the language-to-suffix table: the game's rows, with the pop-up's own
// error naming a language the table lacks.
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
