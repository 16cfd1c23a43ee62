// Letter-case formats of translated labels, applied with the culture's own rules (German ß, the
// Turkish dotted and dotless i, the Dutch IJ) rather than byte-wise ASCII mapping: through ICU on
// the desktop, through the browser's own case mapping and word segmenter in the page.
#pragma once
#include <string>

namespace Localization {

enum class TextFormatting { Unchanged = 0, UpperCase = 1, LowerCase = 2, TitleCase = 3, SentenceCase = 4 };

// UTF-8 in, UTF-8 out. culture is a BCP 47 tag ("de-DE", "tr-TR"); empty means the root rules.
std::string FormatText(const std::string& utf8, TextFormatting format, const std::string& culture);

// The first letter of every word raised to its title-case form (Dž for dž), the rest untouched.
std::string RaiseWordStarts(const std::string& utf8, const std::string& culture);

}  // namespace Localization
