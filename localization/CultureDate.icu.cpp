// ICU's short date and medium time of the culture. The clock's milliseconds already carry the
// zone's offset, so the formatter works in GMT and adds none of its own; parsing is strict, as a
// lenient parser would read a date of another culture as some other day.
#include "localization/CultureDate.h"

#include <map>
#include <memory>
#include <mutex>

#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace Localization {
namespace {

std::unique_ptr<icu::DateFormat> formatterFor(const std::string& culture) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = culture.empty() ? icu::Locale::getRoot() : icu::Locale::forLanguageTag(culture, status);
  if (U_FAILURE(status)) locale = icu::Locale::getRoot();
  std::unique_ptr<icu::DateFormat> f(
      icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kMedium, locale));
  if (!f) return nullptr;
  f->adoptTimeZone(icu::TimeZone::createTimeZone("GMT"));
  f->setLenient(false);
  return f;
}

// Making a formatter loads the culture's calendar and number data, and the game asks for the same
// culture every time: one is kept per culture. ICU's formatters are not safe to share between
// threads, so each use holds the lock.
std::mutex gFormattersLock;
std::map<std::string, std::unique_ptr<icu::DateFormat>> gFormatters;

icu::DateFormat* keptFormatter(const std::string& culture) {
  auto it = gFormatters.find(culture);
  if (it == gFormatters.end()) it = gFormatters.emplace(culture, formatterFor(culture)).first;
  return it->second.get();
}

}  // namespace

void PrepareGeneralDate(const std::string& culture) {
  std::lock_guard<std::mutex> hold(gFormattersLock);
  keptFormatter(culture);
}

std::string FormatGeneralDate(long long localMillis, const std::string& culture) {
  std::lock_guard<std::mutex> hold(gFormattersLock);
  icu::DateFormat* f = keptFormatter(culture);
  if (!f) return {};
  icu::UnicodeString out;
  f->format(static_cast<UDate>(localMillis), out);
  std::string utf8;
  out.toUTF8String(utf8);
  return utf8;
}

std::string FormatMonthDay(int year, int month, int day, const std::string& culture) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = culture.empty() ? icu::Locale::getRoot() : icu::Locale::forLanguageTag(culture, status);
  if (U_FAILURE(status)) locale = icu::Locale::getRoot();
  // The day is a day of the Gregorian calendar (the daily puzzle's), in the digits every label of
  // the game uses: Arabic would otherwise give the Hijri date in Arabic-Indic digits.
  status = U_ZERO_ERROR;
  locale.setKeywordValue("calendar", "gregorian", status);
  locale.setKeywordValue("numbers", "latn", status);
  status = U_ZERO_ERROR;
  // The culture's own order and spelling of an abbreviated month with its day ("MMMd"), which no
  // fixed pattern could give for every language.
  std::unique_ptr<icu::DateTimePatternGenerator> patterns(
      icu::DateTimePatternGenerator::createInstance(locale, status));
  if (U_FAILURE(status) || !patterns) return {};
  const icu::UnicodeString pattern = patterns->getBestPattern(icu::UnicodeString("MMMd"), status);
  icu::SimpleDateFormat format(pattern, locale, status);
  if (U_FAILURE(status)) return {};
  format.adoptTimeZone(icu::TimeZone::createTimeZone("GMT"));
  icu::GregorianCalendar calendar(icu::TimeZone::createTimeZone("GMT"), locale, status);
  calendar.clear();
  calendar.set(year, month - 1, day);
  const UDate when = calendar.getTime(status);
  if (U_FAILURE(status)) return {};
  icu::UnicodeString out;
  format.format(when, out);
  std::string utf8;
  out.toUTF8String(utf8);
  return utf8;
}

std::optional<long long> TryParseGeneralDate(const std::string& text, const std::string& culture) {
  std::lock_guard<std::mutex> hold(gFormattersLock);
  icu::DateFormat* f = keptFormatter(culture);
  if (!f || text.empty()) return std::nullopt;
  const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
  icu::ParsePosition pos(0);
  const UDate d = f->parse(u, pos);
  if (pos.getErrorIndex() >= 0 || pos.getIndex() != u.length()) return std::nullopt;
  return static_cast<long long>(d);
}

long long ParseGeneralDate(const std::string& text, const std::string& culture) {
  if (auto d = TryParseGeneralDate(text, culture)) return *d;
  throw FormatException("String '" + text + "' was not recognized as a valid date in culture '" + culture + "'");
}

}  // namespace Localization
