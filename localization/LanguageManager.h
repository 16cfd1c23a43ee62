// The run's string table: chooses the language once, when created, loads that language's file
// into `fields` and answers look-ups by key for the rest of the run. The first manager created
// becomes Instance and survives scene changes; a later one removes its own object.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "localization/Exceptions.h"
#include "localization/FontCategory.h"
#include "platform/Device.h"

namespace Localization {

class LanguageManager : public eng::Cloneable<LanguageManager> {
 public:
  // The surviving manager of the run; null before the first one wakes and after it is destroyed.
  static inline LanguageManager* Instance = nullptr;

  // Used when the chosen language is not supported.
  plat::DeviceLanguage defaultLanguage = plat::DeviceLanguage::English;
  plat::DeviceLanguage language = plat::DeviceLanguage::English;
  // File suffix of the current language ("" for the base file, "_de"...). Read by the logo switcher.
  std::string languageTag;
  // Take the language from the device (eng::Application::systemLanguage()) at creation.
  bool useDeviceLanguage = false;
  // The languages for which a file ships.
  std::vector<plat::DeviceLanguage> supportedLanguages{plat::DeviceLanguage::English};
  // The loaded table: key to text, as written in the file (unshaped).
  std::map<std::string, std::string> fields;
  // Tags of the supported languages only, built at creation.
  std::map<plat::DeviceLanguage, std::string> languageTags;
  // fontconfig patterns; empty = no font.
  std::string defaultFont;
  std::vector<FontCategory> specialFonts;  // searched in list order
  std::string fileLocation = "Languages/values";
  bool debugging = false;             // when set, SetLanguage does nothing
  std::string debuggingTag = "_dbg";  // reserved; never read here

  // Text of key in the current language, in logical order: the label it goes on shapes and
  // orders Arabic line by line (TranslatedText::Show), after breaking it into lines. Throws Exceptions::NoInstance without a manager and Exceptions::NoKeyFound for a missing key.
  static std::string Get(const std::string& key);
  // Font for labels that ask for the language's font: the first special category holding a
  // language whose file is the one loaded, else defaultFont. Throws Exceptions::NoInstance.
  static std::string GetFont();
  // Get(key) followed by a blank and tail, composed before shaping so that in Arabic the tail
  // lands at the reading end and numbers keep their digit order ("Level 12").
  static std::string Compose(const std::string& key, const std::string& tail);

  // Switches language and reloads. Only supported languages: std::out_of_range otherwise, with
  // `language` already changed and the tag and table left as they were.
  void SetLanguage(plat::DeviceLanguage newLanguage);
  // Clears `fields` and reloads them from fileLocation + languageTag. Throws
  // Exceptions::LanguageFileMissing (table left empty) when there is no such resource.
  void LoadLanguage();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  static LanguageManager& live();
};

}  // namespace Localization
