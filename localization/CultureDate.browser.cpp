// The page's dates: the browser's Intl.DateTimeFormat with the culture's short date and medium
// time (the same patterns ICU gives the desktop), in UTC since the clock's milliseconds already
// carry the zone's offset. Intl only formats, so a text is read by the culture's own field order
// (learnt from formatToParts) and accepted only when formatting the day it names gives the very
// same text back: as strict as the desktop's parser, with no second set of rules to drift.
#include "localization/CultureDate.h"

#include <emscripten.h>

#include <cmath>
#include <cstdlib>

namespace Localization {
namespace {

EM_JS(void, pellway_date_setup, (), {
  if (Module.pellwayDate) return;
  var kept = {};
  var formatter = function(culture) {
    if (!(culture in kept)) {
      var locale;
      try { locale = culture ? Intl.getCanonicalLocales(culture)[0] : 'und'; } catch (e) { locale = 'und'; }
      kept[culture] = new Intl.DateTimeFormat(locale, { dateStyle: 'short', timeStyle: 'medium', timeZone: 'UTC' });
    }
    return kept[culture];
  };
  var digits = function(t) {
    var v = 0;
    for (const ch of t) {
      var c = ch.codePointAt(0);
      var d = c >= 0x30 && c <= 0x39 ? c - 0x30 : c >= 0x660 && c <= 0x669 ? c - 0x660 : c >= 0x6F0 && c <= 0x6F9 ? c - 0x6F0 : -1;
      if (d < 0) return NaN;
      v = v * 10 + d;
    }
    return v;
  };
  // Built without a backslash in the source: the macro's text loses one level of escapes.
  var bs = String.fromCharCode(92);
  var escape = function(t) {
    return Array.from(t).map(function(ch) { return '.*+?^$()|[]{}'.indexOf(ch) >= 0 || ch === bs ? bs + ch : ch; }).join("");
  };
  Module.pellwayDate = {
    format: function(ms, culture) { return formatter(culture).format(new Date(ms)); },
    parse: function(text, culture) {
      var f = formatter(culture);
      // A day whose every field differs, so each part of the pattern is told apart.
      var sample = f.formatToParts(new Date(Date.UTC(2001, 10, 22, 13, 44, 55)));
      // The words for the parts of the day, each with the hours it is shown at: some cultures
      // have more than two ("noon", "evening").
      var periods = {};
      for (var h = 0; h < 24; h++) {
        f.formatToParts(new Date(Date.UTC(2001, 10, 22, h, 44, 55))).forEach(function(p) {
          if (p.type === 'dayPeriod') (periods[p.value] = periods[p.value] || []).push(h);
        });
      }
      var words = Object.keys(periods).sort(function(x, y) { return y.length - x.length; });
      // format() and formatToParts() do not always write the same blank (a narrow no-break space
      // before AM in one, a plain space in the other): any blank reads as any other.
      var blanks = ' \u00A0\u202F\u2009';
      var literal = function(t) {
        return Array.from(t).map(function(ch) { return blanks.indexOf(ch) >= 0 ? '[' + blanks + ']' : escape(ch); }).join("");
      };
      var fields = [], pattern = "";
      for (const p of sample) {
        if (p.type === 'literal') pattern += literal(p.value);
        else if (p.type === 'dayPeriod') { pattern += '(' + words.map(literal).join('|') + ')'; fields.push(p); }
        else if (['year', 'month', 'day', 'hour', 'minute', 'second'].indexOf(p.type) >= 0) {
          pattern += '([0-9\u0660-\u0669\u06F0-\u06F9]+)';
          fields.push(p);
        } else return NaN;
      }
      var m = new RegExp('^' + pattern + '$').exec(text);
      if (!m) return NaN;
      var v = { year: 0, month: 1, day: 1, hour: 0, minute: 0, second: 0 }, period = null;
      for (var i = 0; i < fields.length; i++) {
        if (fields[i].type === 'dayPeriod') period = words.filter(function(w) { return new RegExp('^' + literal(w) + '$').test(m[i + 1]); })[0];
        else v[fields[i].type] = digits(m[i + 1]);
      }
      // A two-digit year falls in the eighty years before now and the twenty after, as ICU reads it.
      var yearPart = fields.filter(function(p) { return p.type === 'year'; })[0];
      if (yearPart && yearPart.value.length <= 2) {
        var now = new Date().getUTCFullYear(), low = now - 80;
        v.year += Math.ceil((low - v.year) / 100) * 100;
      }
      // On a twelve-hour clock the part of the day picks which of the two hours it was.
      if (period !== null) {
        var hour = periods[period].filter(function(h) { return h % 12 === v.hour % 12; })[0];
        if (hour === undefined) return NaN;
        v.hour = hour;
      } else if (f.resolvedOptions().hourCycle === 'h24' && v.hour === 24) v.hour = 0;
      var d = new Date(0);
      d.setUTCFullYear(v.year, v.month - 1, v.day);
      d.setUTCHours(v.hour, v.minute, v.second, 0);
      var ms = d.getTime();
      return f.format(new Date(ms)) === text ? ms : NaN;
    },
  };
});

EM_JS(char*, pellway_date_format, (double ms, const char* culture), {
  var r = Module.pellwayDate.format(ms, UTF8ToString(culture));
  var n = lengthBytesUTF8(r) + 1;
  var ptr = _malloc(n);
  stringToUTF8(r, ptr, n);
  return ptr;
});

// Month and day as the culture writes them short, in the Gregorian calendar and Latin digits, as
// the desktop's ICU skeleton "MMMd" gives them.
EM_JS(char*, pellway_month_day, (int year, int month, int day, const char* culture), {
  var name = UTF8ToString(culture), locale;
  try { locale = name ? Intl.getCanonicalLocales(name)[0] : 'und'; } catch (e) { locale = 'und'; }
  var f = new Intl.DateTimeFormat(locale, { month: 'short', day: 'numeric', timeZone: 'UTC', calendar: 'gregory', numberingSystem: 'latn' });
  var r = f.format(new Date(Date.UTC(year, month - 1, day)));
  var n = lengthBytesUTF8(r) + 1;
  var ptr = _malloc(n);
  stringToUTF8(r, ptr, n);
  return ptr;
});

EM_JS(double, pellway_date_parse, (const char* text, const char* culture), {
  return Module.pellwayDate.parse(UTF8ToString(text), UTF8ToString(culture));
});

}  // namespace

void PrepareGeneralDate(const std::string& culture) {
  // The page has one thread: this runs where the first date would, and keeps the formatter.
  pellway_date_setup();
  char* raw = pellway_date_format(0, culture.c_str());
  std::free(raw);
}

std::string FormatGeneralDate(long long localMillis, const std::string& culture) {
  pellway_date_setup();
  char* raw = pellway_date_format(static_cast<double>(localMillis), culture.c_str());
  if (!raw) return {};
  std::string out(raw);
  std::free(raw);
  return out;
}

std::string FormatMonthDay(int year, int month, int day, const std::string& culture) {
  char* raw = pellway_month_day(year, month, day, culture.c_str());
  if (!raw) return {};
  std::string out(raw);
  std::free(raw);
  return out;
}

std::optional<long long> TryParseGeneralDate(const std::string& text, const std::string& culture) {
  if (text.empty()) return std::nullopt;
  pellway_date_setup();
  const double ms = pellway_date_parse(text.c_str(), culture.c_str());
  if (std::isnan(ms)) return std::nullopt;
  return static_cast<long long>(ms);
}

long long ParseGeneralDate(const std::string& text, const std::string& culture) {
  if (auto d = TryParseGeneralDate(text, culture)) return *d;
  throw FormatException("String '" + text + "' was not recognized as a valid date in culture '" + culture + "'");
}

}  // namespace Localization
