// Title case only raises the first letter of each word; lowering the rest first, as the game's
// labels do, would turn "GDPR" into "Gdpr".
#include "consent/TextFormatting.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

#include "localization/TextFormatting.h"

namespace GDPR::Localization {
namespace {

icu::Locale localeOf(const std::string& culture) {
  if (culture.empty()) return icu::Locale::getRoot();
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::forLanguageTag(culture, status);
  return U_SUCCESS(status) ? locale : icu::Locale::getRoot();
}

// The first letter of every word upper-cased (title-cased, for digraphs), the rest untouched.
std::string raiseWordStarts(const std::string& utf8, const icu::Locale& locale) {
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> words(icu::BreakIterator::createWordInstance(locale, status));
  if (U_FAILURE(status) || !words) return utf8;
  words->setText(text);
  icu::UnicodeString out;
  std::int32_t from = 0;
  for (std::int32_t to = words->next(); to != icu::BreakIterator::DONE; from = to, to = words->next()) {
    icu::UnicodeString word(text, from, to - from);
    const std::int32_t headEnd = word.moveIndex32(0, 1);
    icu::UnicodeString head(word, 0, headEnd), tail(word, headEnd);
    // toTitle of one code point gives its title-case form (Dž for dž), not its upper case.
    out += head.toTitle(nullptr, locale);
    out += tail;
  }
  std::string result;
  out.toUTF8String(result);
  return result;
}

}  // namespace

std::string FormatText(const std::string& utf8, TextFormatting format, const std::string& culture) {
  if (format == TextFormatting::TitleCase) return utf8.empty() ? utf8 : raiseWordStarts(utf8, localeOf(culture));
  return ::Localization::FormatText(utf8, static_cast<::Localization::TextFormatting>(format), culture);
}

}  // namespace GDPR::Localization
