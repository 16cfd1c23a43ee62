// The page's Arabic, through FriBidi (a few tens of kilobytes against ICU's megabytes): fribidi_log2vis
// picks each letter's joining form (and the lam-alef ligatures) in logical order, then puts the
// line into display order with mirrored brackets, as the desktop's ICU does. The ligature leaves a
// filler where its second letter was, and the bidi controls have no glyph: both are dropped.
#include "localization/ArabicShaper.h"

#include <fribidi.h>

#include <algorithm>
#include <vector>

namespace Localization {
namespace {

std::u32string decode(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) {
      out += b0;
      continue;
    }
    const int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
    if (extra < 0) {
      out += U'\uFFFD';
      continue;
    }
    char32_t cp = b0 & (0x3F >> extra);
    bool broken = false;
    for (int k = 0; k < extra; ++k) {
      if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
        broken = true;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    out += broken ? U'\uFFFD' : cp;
  }
  return out;
}

void encode(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool invisible(char32_t c) {
  return c == 0xFEFF || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool isArabicMark(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

bool isAlef(char32_t c) { return c == 0x0622 || c == 0x0623 || c == 0x0625 || c == 0x0627; }

std::u32string shapeLine(std::u32string line, bool rightToLeft) {
  if (line.empty()) return line;
  // FriBidi joins lam and alef only side by side; a vowel mark written on the lam ("بدلًا") goes
  // after the alef, where it sits on the ligature, as the desktop's shaper places it.
  for (std::size_t i = 0; i + 2 < line.size(); ++i) {
    if (line[i] != 0x0644) continue;
    std::size_t j = i + 1;
    while (j < line.size() && isArabicMark(line[j])) ++j;
    if (j > i + 1 && j < line.size() && isAlef(line[j]))
      std::rotate(line.begin() + i + 1, line.begin() + j, line.begin() + j + 1);
  }
  std::vector<FriBidiChar> logical(line.begin(), line.end());
  std::vector<FriBidiChar> visual(logical.size() + 1, 0);
  FriBidiParType base = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
  if (!fribidi_log2vis(logical.data(), static_cast<FriBidiStrIndex>(logical.size()), &base, visual.data(), nullptr,
                       nullptr, nullptr))
    return line;
  std::u32string out;
  for (std::size_t i = 0; i < logical.size(); ++i)
    if (!invisible(visual[i])) out += static_cast<char32_t>(visual[i]);
  return out;
}

bool isArabicScript(char32_t c) {
  // The Arabic blocks, less the punctuation Unicode files under no script (comma, semicolon,
  // question mark, tatweel), as ICU's script property has it.
  if (c == 0x060C || c == 0x061B || c == 0x061F || c == 0x0640 || c == 0x06DD) return false;
  return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
         (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC);
}

bool isBlankOrPunctuation(char32_t c) {
  if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0 || (c >= 0x2000 && c <= 0x200A) || c == 0x3000)
    return true;
  if (c < 0x80)
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
  // Arabic and general punctuation, guillemets.
  return c == 0x060C || c == 0x061B || c == 0x061F || (c >= 0x066A && c <= 0x066D) || c == 0x06D4 || c == 0xAB ||
         c == 0xBB || (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E) || c == 0xFD3E || c == 0xFD3F;
}

}  // namespace

std::string ArabicShaper::Shape(const std::string& logical, bool rightToLeft) {
  const std::u32string text = decode(logical);
  std::string out;
  std::size_t lineStart = 0;
  while (true) {
    const std::size_t lineEnd = text.find(U'\n', lineStart);
    const std::size_t end = lineEnd == std::u32string::npos ? text.size() : lineEnd;
    for (char32_t c : shapeLine(text.substr(lineStart, end - lineStart), rightToLeft)) encode(c, out);
    if (lineEnd == std::u32string::npos) break;
    out += '\n';
    lineStart = lineEnd + 1;
  }
  return out;
}

std::vector<eng::TextRun> ArabicShaper::DisplayRuns(const std::string& displayOrder) {
  std::vector<eng::TextRun> runs;
  int runKind = -1;  // 1 Arabic, 0 anything else
  for (char32_t c : decode(displayOrder)) {
    // Blanks, punctuation and line breaks join the run they stand in, so a line is not cut at
    // every space between Arabic words.
    const bool neutral = isBlankOrPunctuation(c);
    const int kind = isArabicScript(c) ? 1 : 0;
    if (runs.empty() || (!neutral && kind != runKind)) {
      if (runs.empty() || !neutral) runKind = kind;
      runs.push_back(eng::TextRun{"", plat::TextDirection::LeftToRight, runKind == 1 ? "Arab" : ""});
    }
    encode(c, runs.back().text);
  }
  return runs;
}

}  // namespace Localization
