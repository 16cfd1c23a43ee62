// Title case only raises the first letter of each word; lowering the rest first, as the game's
// labels do, would turn "GDPR" into "Gdpr".
#include "consent/TextFormatting.h"

#include "localization/TextFormatting.h"

namespace GDPR::Localization {

std::string FormatText(const std::string& utf8, TextFormatting format, const std::string& culture) {
  if (format == TextFormatting::TitleCase) return utf8.empty() ? utf8 : ::Localization::RaiseWordStarts(utf8, culture);
  return ::Localization::FormatText(utf8, static_cast<::Localization::TextFormatting>(format), culture);
}

}  // namespace GDPR::Localization
