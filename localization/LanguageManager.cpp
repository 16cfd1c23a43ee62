// Creation order matters: the manager registers itself before anything can fail, so a bad
// supported-language list leaves a registered manager with no table rather than no manager.
#include "localization/LanguageManager.h"

#include <algorithm>

#include "engine/World.h"
#include "localization/LanguagePair.h"
#include "localization/LanguageTable.h"

namespace Localization {

void LanguageManager::awake() {
  if (Instance != nullptr && Instance != this) {
    eng::destroy(&gameObject());
    return;
  }
  Instance = this;
  gameObject().dontDestroyOnLoad();

  fields.clear();
  languageTags.clear();
  languageTags = SupportedTags(supportedLanguages, LanguagePair::GetTag);
  if (useDeviceLanguage) language = eng::Application::systemLanguage();
  const std::string* tag = TagIn(languageTags, language);
  languageTag = tag ? *tag : LanguagePair::GetTag(defaultLanguage);
  LoadLanguage();
}

void LanguageManager::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void LanguageManager::LoadLanguage() {
  if (!LoadLanguageTable(fileLocation, languageTag, fields)) throw Exceptions::LanguageFileMissing();
}

void LanguageManager::SetLanguage(plat::DeviceLanguage newLanguage) {
  if (debugging) return;
  language = newLanguage;
  languageTag = languageTags.at(language);
  LoadLanguage();
}

LanguageManager& LanguageManager::live() {
  if (Instance == nullptr) throw Exceptions::NoInstance();
  return *Instance;
}

std::string LanguageManager::Get(const std::string& key) {
  const LanguageManager& m = live();
  const auto it = m.fields.find(key);
  if (it == m.fields.end()) throw Exceptions::NoKeyFound();
  return it->second;
}

std::string LanguageManager::Compose(const std::string& key, const std::string& tail) {
  const LanguageManager& m = live();
  const auto it = m.fields.find(key);
  if (it == m.fields.end()) throw Exceptions::NoKeyFound();
  return it->second + " " + tail;
}

std::string LanguageManager::GetFont() {
  const LanguageManager& m = live();
  // The font has to hold the glyphs of the text on screen, so a category matches through the
  // file it shares with the loaded one (Chinese and ChineseTraditional share "_cn_tr"), not
  // through the default language, which would give a Japanese table the Latin default font.
  const auto& fixed = LanguagePair::languageTags();
  for (const auto& category : m.specialFonts) {
    const bool holdsLoaded = std::any_of(category.languages.begin(), category.languages.end(), [&](auto lang) {
      const auto it = fixed.find(lang);
      return it != fixed.end() && it->second == m.languageTag;
    });
    if (holdsLoaded) return category.font;
  }
  return m.defaultFont;
}

}  // namespace Localization
