// The page's case mapping: the browser's own toLocaleUpperCase / toLocaleLowerCase (full and
// locale-tailored mappings, as ICU's) and its word segmenter for title case. JavaScript has no
// title case, so the four letters that have one (the digraphs Dž, Lj, Nj, Dz) are mapped here, and
// Dutch raises a word's leading "ij" as one letter, as ICU does for it.
#include "localization/TextFormatting.h"

#include <emscripten.h>

#include <cstdlib>

namespace Localization {
namespace {

// format: 1 upper, 2 lower, 3 title (lowering the rest of each word first), 4 sentence,
// 5 word starts raised and the rest untouched.
EM_JS(char*, pellway_case, (const char* utf8, int format, const char* cultureTag), {
  var s = UTF8ToString(utf8);
  var culture = UTF8ToString(cultureTag);
  var locale;
  try { locale = culture ? Intl.getCanonicalLocales(culture)[0] : undefined; } catch (e) { locale = undefined; }
  var up = function(t) { return locale ? t.toLocaleUpperCase(locale) : t.toUpperCase(); };
  var low = function(t) { return locale ? t.toLocaleLowerCase(locale) : t.toLowerCase(); };
  var titles = { '\u01C4': '\u01C5', '\u01C5': '\u01C5', '\u01C6': '\u01C5', '\u01C7': '\u01C8', '\u01C8': '\u01C8',
                 '\u01C9': '\u01C8', '\u01CA': '\u01CB', '\u01CB': '\u01CB', '\u01CC': '\u01CB', '\u01F1': '\u01F2',
                 '\u01F2': '\u01F2', '\u01F3': '\u01F2' };
  var dutch = !!locale && locale.split('-')[0].toLowerCase() === 'nl';
  var raise = function(word) {
    if (dutch && /^ij/i.test(word)) return 'IJ' + word.slice(2);
    var cps = Array.from(word);
    if (!cps.length) return word;
    return (titles[cps[0]] || up(cps[0])) + cps.slice(1).join("");
  };
  var words = function(t) {
    var cache = Module.pellwayWordSegmenters || (Module.pellwayWordSegmenters = {});
    var key = locale || "";
    var seg = cache[key] || (cache[key] = new Intl.Segmenter(locale, { granularity: 'word' }));
    var out = "";
    for (const w of seg.segment(t)) out += w.isWordLike ? raise(w.segment) : w.segment;
    return out;
  };
  var r = s;
  if (format === 1) r = up(s);
  else if (format === 2) r = low(s);
  else if (format === 3) r = words(low(s));
  else if (format === 4) { var cps = Array.from(s); r = cps.length ? up(cps[0]) + cps.slice(1).join("") : s; }
  else if (format === 5) r = words(s);
  var n = lengthBytesUTF8(r) + 1;
  var ptr = _malloc(n);
  stringToUTF8(r, ptr, n);
  return ptr;
});

std::string cased(const std::string& utf8, int format, const std::string& culture) {
  char* raw = pellway_case(utf8.c_str(), format, culture.c_str());
  if (!raw) return utf8;
  std::string out(raw);
  std::free(raw);
  return out;
}

}  // namespace

std::string FormatText(const std::string& utf8, TextFormatting format, const std::string& culture) {
  if (format == TextFormatting::Unchanged || utf8.empty()) return utf8;
  return cased(utf8, static_cast<int>(format), culture);
}

std::string RaiseWordStarts(const std::string& utf8, const std::string& culture) {
  return utf8.empty() ? utf8 : cased(utf8, 5, culture);
}

}  // namespace Localization
