// ICU does the case mapping: full mappings (ß -> SS), locale-tailored ones (tr: i -> İ, I -> ı) and
// word boundaries for title case.
#include "localization/TextFormatting.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace Localization {
namespace {

icu::Locale localeOf(const std::string& culture) {
  if (culture.empty()) return icu::Locale::getRoot();
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::forLanguageTag(culture, status);
  return U_SUCCESS(status) ? locale : icu::Locale::getRoot();
}

std::string toUtf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

}  // namespace

std::string FormatText(const std::string& utf8, TextFormatting format, const std::string& culture) {
  if (format == TextFormatting::Unchanged || utf8.empty()) return utf8;
  const icu::Locale locale = localeOf(culture);
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
  switch (format) {
    case TextFormatting::UpperCase:
      return toUtf8(text.toUpper(locale));
    case TextFormatting::LowerCase:
      return toUtf8(text.toLower(locale));
    case TextFormatting::TitleCase:
      // Lower first so a text written in capitals comes out as one capital per word; a null
      // iterator makes ICU use its word-break rules for the locale.
      return toUtf8(text.toLower(locale).toTitle(nullptr, locale));
    case TextFormatting::SentenceCase: {
      // Only the first code point changes; the rest stays as written in the table.
      const int32_t firstEnd = text.moveIndex32(0, 1);
      icu::UnicodeString head(text, 0, firstEnd);
      icu::UnicodeString tail(text, firstEnd);
      return toUtf8(head.toUpper(locale)) + toUtf8(tail);
    }
    case TextFormatting::Unchanged:
      break;
  }
  return utf8;
}

std::string RaiseWordStarts(const std::string& utf8, const std::string& culture) {
  const icu::Locale locale = localeOf(culture);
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
  return toUtf8(out);
}

}  // namespace Localization
