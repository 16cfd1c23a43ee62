// Arabic for a renderer that draws every run left to right: letters become their contextual
// presentation forms (ICU u_shapeArabic) and the line is put into display order (ICU ubidi), so
// "المستوى 12" comes out with the digits still reading 1-2. Each line of a multi-line text is
// ordered on its own, so lines keep their top-to-bottom order; a label that wraps hands each of
// its lines over only after breaking them in logical order (LineRuns).
#pragma once
#include <string>
#include <vector>

#include "engine/Ui.h"

namespace Localization {

class ArabicShaper {
 public:
  // Logical UTF-8 text in; presentation forms in display order (left to right) out.
  // rightToLeft sets the base direction of each line (true for Arabic text).
  static std::string Shape(const std::string& logical, bool rightToLeft);

  // Cuts a display-order text into left-to-right runs by script, so Arabic presentation forms
  // are shaped with the Arabic script and digits or Latin with the default one.
  static std::vector<eng::TextRun> DisplayRuns(const std::string& displayOrder);

  // One logical line shaped, ordered and cut into runs: what a label of Arabic text draws for
  // each of its lines once they are broken (eng::UiText::setLogicalText).
  static std::vector<eng::TextRun> LineRuns(const std::string& logicalLine) {
    return DisplayRuns(Shape(logicalLine, true));
  }
};

}  // namespace Localization
