// The consent pop-up's own string table, so the pop-up works in a build without the game's table.
// It reads the same file format as the game's table; where it reads from is scene data. The first
// table created becomes Instance and survives scene changes; a later one removes its own object.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "consent/Exceptions.h"
#include "consent/FontCategory.h"
#include "engine/Object.h"
#include "platform/Device.h"

namespace GDPR::Localization {

class GDPRLocalization : public eng::Cloneable<GDPRLocalization> {
 public:
  static inline GDPRLocalization* Instance = nullptr;

  plat::DeviceLanguage defaultLanguage = plat::DeviceLanguage::English;
  // Overwritten with defaultLanguage at creation: a value set here in the scene data never counts.
  plat::DeviceLanguage language = plat::DeviceLanguage::English;
  std::string languageTag;  // "" for the base file, "_de"...
  bool useDeviceLanguage = false;
  std::vector<plat::DeviceLanguage> supportedLanguages{plat::DeviceLanguage::English};
  std::map<std::string, std::string> fields;                 // as written in the file
  std::map<plat::DeviceLanguage, std::string> languageTags;  // supported languages only
  std::string defaultFont;
  std::vector<FontCategory> specialFonts;  // searched in list order
  std::string fileLocation = "Languages/values";
  bool debugging = false;  // Get appends debuggingTag, to spot untranslated labels
  std::string debuggingTag = "_dbg";

  const std::string& LanguageTag() const { return languageTag; }

  // The stored text of key (debuggingTag appended while debugging). Throws Exceptions::NoInstance
  // without a table and Exceptions::NoKeyFound ("Missing key: " + key) for a key it lacks.
  static std::string Get(const std::string& key);
  // The font whose glyphs the loaded file needs: the first category listing a language that
  // reads that file, else defaultFont. Throws Exceptions::NoInstance.
  static std::string GetFont();

  // Switches to newLanguage and reloads. Only supported languages (std::out_of_range otherwise,
  // `language` already changed).
  void SetLanguage(plat::DeviceLanguage newLanguage);
  // Empties `fields` and reads fileLocation + languageTag. Throws Exceptions::LanguageFileMissing
  // ("Missing language: " + the tag) when there is no such resource; the table stays empty.
  void LoadLanguage();

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace GDPR::Localization
