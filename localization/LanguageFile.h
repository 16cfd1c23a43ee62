// The key=value text format of the language files, shared by every string table of the game.
//   - lines break at "\r\n" and at "\n"; a lone "\r" is an ordinary character;
//   - a line starting with "#" or holding no "=" is skipped (a "#" later in the line is text);
//   - key = everything before the first "=", value = everything after it, nothing trimmed;
//   - in the value, backslash + 'n' becomes the line separator; no other escape exists.
#pragma once
#include <map>
#include <string>

namespace Localization {

inline constexpr const char* kLineSeparator = "\n";

// Adds every pair of text to table. A key already present throws std::invalid_argument at that
// line; the pairs before it stay in the table (the file is content and a duplicate is its fault,
// so the load stops where the fault is rather than guessing which value was meant).
void ParseLanguageFile(const std::string& text, std::map<std::string, std::string>& table);

// The value with every backslash-n turned into the line separator.
std::string UnescapeValue(const std::string& raw);

}  // namespace Localization
