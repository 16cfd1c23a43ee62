// Same rows as the game's table: Korean is "_kr" and generic Chinese shares the traditional file.
#include "consent/LanguagePair.h"

#include "consent/Exceptions.h"

namespace GDPR::Localization {

const std::map<plat::DeviceLanguage, std::string>& LanguagePair::languageTags() {
  using L = plat::DeviceLanguage;
  static const std::map<plat::DeviceLanguage, std::string> table{
      {L::English, ""},        {L::Unknown, ""},
      {L::Romanian, "_ro"},    {L::German, "_de"},
      {L::French, "_fr"},      {L::Spanish, "_es"},
      {L::Portuguese, "_pt"},  {L::Turkish, "_tr"},
      {L::Russian, "_ru"},     {L::Chinese, "_cn_tr"},
      {L::ChineseTraditional, "_cn_tr"},
      {L::ChineseSimplified, "_zh_cn"},
      {L::Japanese, "_ja"},    {L::Korean, "_kr"},
      {L::Italian, "_it"},     {L::Dutch, "_nl"},
      {L::Norwegian, "_no"},   {L::Arabic, "_ar"},
  };
  return table;
}

const std::string& LanguagePair::GetTag(plat::DeviceLanguage language) {
  const auto& table = languageTags();
  const auto it = table.find(language);
  if (it == table.end())
    throw Exceptions::LanguageFileMissing(std::string(plat::languageEnglishName(language)) +
                                          ". Consider adding it to the languages dictionary in LanguageManagerUtilities");
  return it->second;
}

}  // namespace GDPR::Localization
