// Line breaks in the page, where ICU's break rules and dictionaries would cost more than a
// megabyte: the browser's own word segmenter (Intl.Segmenter, which has the Japanese, Chinese and
// Thai dictionaries built in) finds the words, and the few rules the game's texts need are kept
// here: spaces stay with the word before them, no line starts with closing punctuation, a small
// kana or the long-vowel mark, none ends with opening punctuation, Chinese breaks between any two
// ideographs, Korean only at spaces, and Japanese between phrases (a word of kana particles or
// endings joins the word before it) unless every break is asked for.
#include "engine/LineBreak.h"

#include <emscripten.h>

#include <cstdlib>

namespace eng {
namespace {

// The text cut into pieces, joined by U+0001 (no game text holds it).
EM_JS(char*, pellway_line_pieces, (const char* utf8, const char* scriptTag, int phrases), {
  var s = UTF8ToString(utf8);
  var script = UTF8ToString(scriptTag);
  var hangul = function(c) { return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F); };
  var kana = function(c) { return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F); };
  var han = function(c) { return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x2FFFF) || c === 0x3005; };
  var hiragana = function(c) { return c >= 0x3041 && c <= 0x309F; };
  var cps = Array.from(s).map(function(ch) { return ch.codePointAt(0); });
  if (!script) {
    var sawHan = false, sawHangul = false;
    for (var k = 0; k < cps.length && !script; k++) {
      if (kana(cps[k])) script = 'Jpan';
      else if (hangul(cps[k])) sawHangul = true;
      else if (han(cps[k])) sawHan = true;
    }
    if (!script) script = sawHangul ? 'Hang' : sawHan ? 'Hani' : "";
  }
  var japanese = script === 'Jpan' || script === 'Hira' || script === 'Kana';
  var locale = japanese ? 'ja' : (script === 'Hang' || script === 'Kore') ? 'ko' : script === 'Hant' ? 'zh-Hant'
             : (script === 'Hani' || script === 'Hans') ? 'zh-Hans' : script === 'Thai' ? 'th' : 'en';
  var noStart = ")]}\u00BB\u203A\u3001\u3002\uFF0C\uFF0E,.:;!?\uFF01\uFF1F\uFF1A\uFF1B\u30FB\u30FC\u3005\u309D\u309E\u30FD\u30FE"
              + "\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3"
              + "\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6\u300D\u300F\u3011\u3015\u3009\u300B\u3017\u3019\u301B\uFF09\uFF3D\uFF5D"
              + "\u301F\u2019\u201D\uFF5E\u2026\u2025%\uFF05\u2030\u309B\u309C\u00A0\u2014";
  var noEnd = "([{\u00AB\u2039\u300C\u300E\u3010\u3014\u3008\u300A\u3016\u3018\u301A\uFF08\uFF3B\uFF5B\u301D\u2018\u201C\u00A0";
  var space = function(c) { return c === 0x20 || c === 0x09 || c === 0x3000 || (c >= 0x2000 && c <= 0x200A); };
  // Built without a backslash in the source: the macro's text loses one level of escapes.
  var bs = String.fromCharCode(92);
  var letterRe = new RegExp('^[' + bs + 'p{L}' + bs + 'p{N}]$', 'u');
  var letter = function(c) { return letterRe.test(String.fromCodePoint(c)); };
  var cjk = function(c) { return han(c) || kana(c) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF); };
  // Word starts (in code points) from the segmenter, and whether each word is all hiragana.
  var wordAt = {};
  if (japanese || script === 'Thai') {
    var cache = Module.pellwaySegmenters || (Module.pellwaySegmenters = {});
    var seg = cache[locale] || (cache[locale] = new Intl.Segmenter(locale, { granularity: 'word' }));
    var at = 0;
    for (const w of seg.segment(s)) {
      var wcps = Array.from(w.segment).map(function(ch) { return ch.codePointAt(0); });
      wordAt[at] = wcps.every(hiragana);
      at += wcps.length;
    }
  }
  var out = [], from = 0;
  for (var i = 1; i < cps.length; i++) {
    var p = cps[i - 1], c = cps[i], ok = false;
    if (space(c) || noStart.indexOf(String.fromCodePoint(c)) >= 0) ok = false;
    else if (space(p)) ok = true;
    else if (noEnd.indexOf(String.fromCodePoint(p)) >= 0) ok = false;
    else if (cjk(p) || cjk(c)) {
      if (japanese && phrases) ok = (i in wordAt) && (!wordAt[i] || !letter(p));
      else ok = !hangul(p) && !hangul(c);
    } else if (script === 'Thai') ok = i in wordAt;
    else ok = (p === 0x2D || p === 0x2010) && letter(c) && i > 1 && letter(cps[i - 2]);
    if (ok) { out.push(String.fromCodePoint.apply(null, cps.slice(from, i))); from = i; }
  }
  if (from < cps.length) out.push(String.fromCodePoint.apply(null, cps.slice(from)));
  var joined = out.join('\u0001');
  var n = lengthBytesUTF8(joined) + 1;
  var ptr = _malloc(n);
  stringToUTF8(joined, ptr, n);
  return ptr;
});

}  // namespace

std::vector<std::string> lineBreakPieces(const std::string& utf8, const std::string& script, LineBreakMode mode) {
  std::vector<std::string> out;
  if (utf8.empty()) return out;
  char* raw = pellway_line_pieces(utf8.c_str(), script.c_str(), mode == LineBreakMode::Phrases ? 1 : 0);
  if (!raw) {
    out.push_back(utf8);
    return out;
  }
  const std::string joined(raw);
  std::free(raw);
  std::size_t from = 0;
  while (true) {
    const std::size_t at = joined.find('\x01', from);
    out.push_back(joined.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return out;
}

}  // namespace eng
