// The editor's own lines (its controls, the band over the board and the line under it) in the
// player's language, as the rest of the game is: a row of the game's string table followed by the
// number or name it shows, put on a label in the language's face.
#pragma once
#include <string>

#include "engine/Ui.h"

namespace editor_words {

// The table's text for `key`, then a blank and `value` unless it is empty; `english` in its place
// when the run has no table or the table no such row, so the editor never shows a bare key.
std::string worded(const char* key, const std::string& english, const std::string& value = "");
// Puts `text` on `label` in the language's face; Arabic is shaped and ordered by line.
void show(eng::UiText* label, const std::string& text);

}  // namespace editor_words
