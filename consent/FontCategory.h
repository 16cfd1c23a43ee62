// A font shared by a group of languages, for the consent table's labels.
#pragma once
#include <string>
#include <vector>

#include "platform/Device.h"

namespace GDPR::Localization {

struct FontCategory {
  std::string font;  // fontconfig pattern, as eng::UiText::fontFamily takes it
  std::vector<plat::DeviceLanguage> languages;
};

}  // namespace GDPR::Localization
