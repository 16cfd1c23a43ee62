// Korean is "_kr" and generic Chinese shares the traditional file: the shipped file names fix both.
#include "localization/LanguagePair.h"

#include "engine/Log.h"

namespace Localization {

// The map is a function-local static, so the first call builds it and later calls return the same
// object. English and Unknown have an empty suffix, which makes location + tag name the plain
// file.
const std::map<plat::DeviceLanguage, std::string>& LanguagePair::languageTags() {
  static const std::map<plat::DeviceLanguage, std::string> table = [] {
    using L = plat::DeviceLanguage;
    // Sits inside the initialiser, so the warning is logged once, when the table is built, and not
    // at each lookup.
    DDebug::LogWarning("LANGUAGE MANAGER: Some languages tags are not added");
    return std::map<plat::DeviceLanguage, std::string>{
        {L::English, ""},
        {L::Unknown, ""},
        {L::Romanian, "_ro"},
        {L::German, "_de"},
        {L::French, "_fr"},
        {L::Spanish, "_es"},
        {L::Portuguese, "_pt"},
        {L::Turkish, "_tr"},
        {L::Russian, "_ru"},
        {L::Chinese, "_cn_tr"},
        {L::ChineseTraditional, "_cn_tr"},
        {L::ChineseSimplified, "_zh_cn"},
        {L::Japanese, "_ja"},
        {L::Korean, "_kr"},
        {L::Italian, "_it"},
        {L::Dutch, "_nl"},
        {L::Norwegian, "_no"},
        {L::Arabic, "_ar"},
    };
  }();
  return table;
}

// at() never inserts, so a failed lookup leaves the shared table unchanged.
const std::string& LanguagePair::GetTag(plat::DeviceLanguage language) { return languageTags().at(language); }

}  // namespace Localization
