// Shaping before reordering: u_shapeArabic needs the logical neighbours of a letter to pick its
// joining form; reordering first would join letters across what becomes a run boundary.
#include "localization/ArabicShaper.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ushape.h>
#include <unicode/uscript.h>

#include <memory>

namespace Localization {
namespace {

icu::UnicodeString shapeLine(const icu::UnicodeString& line, bool rightToLeft) {
  if (line.isEmpty()) return line;
  UErrorCode status = U_ZERO_ERROR;

  // Letters to presentation forms; lam + alef become their ligature, so the text may shrink.
  const int32_t capacity = line.length() * 2 + 1;
  icu::UnicodeString shaped;
  UChar* out = shaped.getBuffer(capacity);
  const int32_t shapedLength =
      u_shapeArabic(line.getBuffer(), line.length(), out, capacity,
                    U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL | U_SHAPE_LENGTH_GROW_SHRINK, &status);
  shaped.releaseBuffer(U_SUCCESS(status) ? shapedLength : 0);
  if (U_FAILURE(status)) return line;

  std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(ubidi_open(), &ubidi_close);
  ubidi_setPara(bidi.get(), shaped.getBuffer(), shaped.length(),
                static_cast<UBiDiLevel>(rightToLeft ? UBIDI_RTL : UBIDI_LTR), nullptr, &status);
  if (U_FAILURE(status)) return shaped;
  const int32_t visualCapacity = shaped.length() * 2 + 1;
  icu::UnicodeString visual;
  UChar* vis = visual.getBuffer(visualCapacity);
  const int32_t visualLength =
      ubidi_writeReordered(bidi.get(), vis, visualCapacity, UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS, &status);
  visual.releaseBuffer(U_SUCCESS(status) ? visualLength : 0);
  return U_SUCCESS(status) ? visual : shaped;
}

bool isArabicScript(UChar32 c) {
  UErrorCode status = U_ZERO_ERROR;
  return uscript_getScript(c, &status) == USCRIPT_ARABIC && U_SUCCESS(status);
}

}  // namespace

std::string ArabicShaper::Shape(const std::string& logical, bool rightToLeft) {
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(logical);
  icu::UnicodeString result;
  int32_t lineStart = 0;
  while (true) {
    const int32_t lineEnd = text.indexOf(u'\n', lineStart);
    const int32_t end = lineEnd < 0 ? text.length() : lineEnd;
    result += shapeLine(icu::UnicodeString(text, lineStart, end - lineStart), rightToLeft);
    if (lineEnd < 0) break;
    result += u'\n';
    lineStart = lineEnd + 1;
  }
  std::string out;
  result.toUTF8String(out);
  return out;
}

std::vector<eng::TextRun> ArabicShaper::DisplayRuns(const std::string& displayOrder) {
  std::vector<eng::TextRun> runs;
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(displayOrder);
  int runKind = -1;  // 1 Arabic, 0 anything else
  for (int32_t i = 0; i < text.length();) {
    const UChar32 c = text.char32At(i);
    const int32_t next = text.moveIndex32(i, 1);
    // Blanks, punctuation and line breaks join the run they stand in, so a line is not cut at
    // every space between Arabic words.
    const bool neutral = u_isUWhiteSpace(c) || u_ispunct(c);
    const int kind = isArabicScript(c) ? 1 : 0;
    if (runs.empty() || (!neutral && kind != runKind)) {
      if (runs.empty() || !neutral) runKind = kind;
      runs.push_back(eng::TextRun{"", plat::TextDirection::LeftToRight, runKind == 1 ? "Arab" : ""});
    }
    std::string piece;
    icu::UnicodeString(text, i, next - i).toUTF8String(piece);
    runs.back().text += piece;
    i = next;
  }
  return runs;
}

}  // namespace Localization
