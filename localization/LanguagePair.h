// The fixed table from device language to language-file suffix. It is wider than any one scene's
// supported list, so a manager can fall back to its default language even when that language is
// not among its supported ones.
#pragma once
#include <map>
#include <string>

#include "platform/Device.h"

namespace Localization {

class LanguagePair {
 public:
  // Built on first use.
  static const std::map<plat::DeviceLanguage, std::string>& languageTags();
  // The suffix of a language in the table; std::out_of_range for a language it lacks.
  static const std::string& GetTag(plat::DeviceLanguage language);
};

}  // namespace Localization
