// A font shared by a group of languages (the CJK scripts, Arabic): scene data of LanguageManager.
#pragma once
#include <string>
#include <vector>

#include "platform/Device.h"

namespace Localization {

struct FontCategory {
  std::string font;  // fontconfig pattern, as eng::UiText::fontFamily takes it
  std::vector<plat::DeviceLanguage> languages;
};

}  // namespace Localization
