// Parsing of the language files. Kept literal on purpose: blanks around "=" belong to the key and
// the value, so a translator sees exactly what the game shows.
#include "localization/LanguageFile.h"

#include <stdexcept>
#include <string_view>

namespace Localization {

std::string UnescapeValue(const std::string& raw) {
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
      out += kLineSeparator;
      ++i;
    } else {
      out += raw[i];
    }
  }
  return out;
}

void ParseLanguageFile(const std::string& text, std::map<std::string, std::string>& table) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = text.size();
    // "\r\n" is one break: the carriage return before the line feed is not part of the line.
    std::size_t lineEnd = end;
    if (!last && lineEnd > start && text[lineEnd - 1] == '\r') --lineEnd;
    const std::string_view line(text.data() + start, lineEnd - start);
    start = end + 1;

    if (!line.empty() && line.front() == '#') continue;
    const std::size_t eq = line.find('=');
    if (eq != std::string_view::npos) {
      std::string key(line.substr(0, eq));
      std::string value = UnescapeValue(std::string(line.substr(eq + 1)));
      if (!table.emplace(key, std::move(value)).second)
        throw std::invalid_argument("duplicate language key \"" + key + "\"");
    }
    if (last) break;
  }
}

}  // namespace Localization
