#include "engine/LineBreak.h"

#include <memory>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace eng {

namespace {

bool isHangul(UChar32 c) {
  return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

bool isJapanese(const std::string& script) { return script == "Jpan" || script == "Hira" || script == "Kana"; }

// A run handed over without a script tag (every translated label but the Arabic ones) is told by
// its letters: kana make it Japanese, Hangul Korean, ideographs alone Chinese.
std::string scriptOf(const icu::UnicodeString& text) {
  bool han = false, hangul = false;
  for (std::int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    const UChar32 c = text.char32At(i);
    if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F)) return "Jpan";
    if (isHangul(c)) hangul = true;
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF)) han = true;
  }
  return hangul ? "Hang" : han ? "Hani" : "";
}

// The locale whose line rules suit a run's script; the root rules serve the rest. Japanese phrases
// come from ICU's phrase breaking ("lw=phrase"), which works from its CJK dictionary; inside a
// phrase the strict rules hold, so no line starts with a small kana or the long-vowel mark.
icu::Locale lineLocale(const std::string& script, LineBreakMode mode) {
  if (isJapanese(script)) return icu::Locale(mode == LineBreakMode::Phrases ? "ja@lw=phrase" : "ja@lb=strict");
  if (script == "Hang" || script == "Kore") return icu::Locale::getKorean();
  if (script == "Hani" || script == "Hans") return icu::Locale::getSimplifiedChinese();
  if (script == "Hant") return icu::Locale::getTraditionalChinese();
  if (script == "Thai") return icu::Locale("th");
  return icu::Locale::getRoot();
}

}  // namespace

std::vector<std::string> lineBreakPieces(const std::string& utf8, const std::string& script, LineBreakMode mode) {
  std::vector<std::string> out;
  if (utf8.empty()) return out;
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
  const std::string tag = script.empty() ? scriptOf(text) : script;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createLineInstance(lineLocale(tag, mode), status));
  if (U_FAILURE(status) || !it) {
    out.push_back(utf8);
    return out;
  }
  it->setText(text);
  std::int32_t from = 0;
  for (std::int32_t at = it->next(); at != icu::BreakIterator::DONE; at = it->next()) {
    if (at < text.length() && isHangul(text.char32At(at)) && isHangul(text.char32At(text.moveIndex32(at, -1))))
      continue;
    std::string piece;
    text.tempSubStringBetween(from, at).toUTF8String(piece);
    out.push_back(std::move(piece));
    from = at;
  }
  if (from < text.length()) {
    std::string piece;
    text.tempSubStringBetween(from, text.length()).toUTF8String(piece);
    out.push_back(std::move(piece));
  }
  return out;
}

}  // namespace eng
