// The social panels' own string table (rate panels, sharing), so they carry their texts without
// the game's table. Languages are named by their English names; a language without a row or
// without a file reads the base file, silently. One for the run: the first becomes instance and
// survives scene changes, a later one removes its own object.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace FenwrightSocial {

class LanguageManagerSocial : public eng::Cloneable<LanguageManagerSocial> {
 public:
  // A font for a group of languages, by English name.
  struct FontCategory {
    std::string font;  // fontconfig pattern
    std::vector<std::string> languages;
  };

  static constexpr const char* kFileLocation = "Fenwright/SocialSystem/values/values";

  std::string language = "English";
  std::string languageTag;
  bool useDeviceLanguage = false;
  static inline LanguageManagerSocial* instance = nullptr;
  bool debugging = false;            // when set, SetLanguage does nothing
  std::string debuggingTag = "_ro";  // reserved; never read
  std::map<std::string, std::string> fields;
  std::map<std::string, std::string> languageTags;  // built at creation: 17 rows
  bool UseCustomFont = false;                       // when set, no label of this table has its font replaced
  std::string defaultFont;
  std::vector<FontCategory> specialFonts;

  // The text of key as the file has it (logical order; the label orders Arabic). A missing key is
  // std::out_of_range (the map's own error).
  std::string Get(const std::string& key) const;
  // The first category listing the current language, else defaultFont.
  std::string GetFont() const;
  // std::out_of_range for a name outside the tag table (`language` already changed).
  void SetLanguage(const std::string& newLanguage);
  // Empties `fields` and reads kFileLocation + languageTag, or the base file when that does not
  // exist. Without a base file the table stays empty and one engine log line says so.
  void LoadLanguage();

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace FenwrightSocial
