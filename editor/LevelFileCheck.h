// Whether a level file in the user folder can be opened as the level it is named for. Designers
// edit these files by hand; one that cannot be read as a whole is kept aside, not half-loaded.
#pragma once
#include <optional>
#include <string>

// The reason the text is not a usable editor level (not a record, a side outside 4..10, a GridPos
// of the wrong length, an unknown tile id, an odd Solution), or nothing when it is usable. Cells
// of -1 (unset, as a new record holds them) are allowed; the editor fills them.
std::optional<std::string> levelFileDamage(const std::string& text, int catalogueSize);
