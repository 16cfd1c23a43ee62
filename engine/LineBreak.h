// Where a line of text may break, by the Unicode line-breaking rules (ICU on the desktop, the
// browser's word segmenter in the page) for the run's
// script: after spaces, between CJK characters, never before closing punctuation or small kana.
// Japanese goes further and keeps its phrases (bunsetsu) whole, as Japanese is set: "パイプ" never
// ends up split as "パイ / プ". Korean keeps its words whole, breaking at spaces only.
#pragma once
#include <string>
#include <vector>

namespace eng {

enum class LineBreakMode {
  Phrases,     // the script's customary unit: phrases for Japanese, words elsewhere
  Characters,  // every break the rules allow (for a phrase too wide for a whole line)
};

// The text cut at every allowed break, in order; each piece keeps its trailing spaces. script is an
// ISO 15924 tag ("Jpan", "Hans", "Hant", "Hang", "Latn"...); empty: told by the text's letters.
std::vector<std::string> lineBreakPieces(const std::string& utf8, const std::string& script,
                                         LineBreakMode mode = LineBreakMode::Phrases);

}  // namespace eng
