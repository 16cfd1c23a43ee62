// Letter-case formats of the consent labels. Title case here keeps words written in capitals as
// they are (an acronym such as "GDPR" in a title must survive); the other four are the game's.
#pragma once
#include <string>

namespace GDPR::Localization {

enum class TextFormatting { Unchanged = 0, UpperCase = 1, LowerCase = 2, TitleCase = 3, SentenceCase = 4 };

// UTF-8 in, UTF-8 out, with the case rules of culture (BCP 47; empty = root rules).
std::string FormatText(const std::string& utf8, TextFormatting format, const std::string& culture);

}  // namespace GDPR::Localization
