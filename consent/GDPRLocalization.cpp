// Registers before anything can fail, as the game's table does, so a bad supported list leaves a
// registered table with nothing loaded rather than none at all.
#include "consent/GDPRLocalization.h"

#include <algorithm>

#include "consent/LanguagePair.h"
#include "engine/World.h"
#include "localization/LanguageTable.h"

namespace GDPR::Localization {

void GDPRLocalization::awake() {
  if (Instance != nullptr && Instance != this) {
    eng::destroy(&gameObject());
    return;
  }
  Instance = this;
  gameObject().dontDestroyOnLoad();

  language = defaultLanguage;
  fields.clear();
  languageTags.clear();
  languageTags = ::Localization::SupportedTags(supportedLanguages, LanguagePair::GetTag);
  if (useDeviceLanguage) language = eng::Application::systemLanguage();
  const std::string* tag = ::Localization::TagIn(languageTags, language);
  languageTag = tag ? *tag : LanguagePair::GetTag(defaultLanguage);
  LoadLanguage();
}

void GDPRLocalization::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GDPRLocalization::LoadLanguage() {
  if (!::Localization::LoadLanguageTable(fileLocation, languageTag, fields))
    throw Exceptions::LanguageFileMissing(languageTag);
}

void GDPRLocalization::SetLanguage(plat::DeviceLanguage newLanguage) {
  language = newLanguage;
  languageTag = languageTags.at(language);
  LoadLanguage();
}

std::string GDPRLocalization::Get(const std::string& key) {
  if (Instance == nullptr) throw Exceptions::NoInstance();
  const auto it = Instance->fields.find(key);
  if (it == Instance->fields.end()) throw Exceptions::NoKeyFound(key);
  return Instance->debugging ? it->second + Instance->debuggingTag : it->second;
}

std::string GDPRLocalization::GetFont() {
  if (Instance == nullptr) throw Exceptions::NoInstance();
  // Matched through the file in use rather than the default language: a table loaded in Japanese
  // drawn in the Latin default font would show empty boxes.
  const auto& fixed = LanguagePair::languageTags();
  for (const auto& category : Instance->specialFonts) {
    const bool readsLoaded = std::any_of(category.languages.begin(), category.languages.end(), [&](auto lang) {
      const auto it = fixed.find(lang);
      return it != fixed.end() && it->second == Instance->languageTag;
    });
    if (readsLoaded) return category.font;
  }
  return Instance->defaultFont;
}

}  // namespace GDPR::Localization
