// Reads a wrapped right-to-left label back into reading order: which run of the logical text's
// words each shown line (display order) is. A layout that reordered the whole text before
// breaking it shows lines that are no run of consecutive words, or runs out of order.
#pragma once
#include <string>
#include <vector>

#include "engine/Ui.h"

namespace testing_rtl {

// The logical lines, top to bottom, or empty when the shown lines are not the text's words in
// order, each line ordered on its own by `order`.
inline std::vector<std::string> logicalLines(const std::vector<std::string>& shown, const std::string& logical,
                                             eng::UiText::LineOrderer order) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at < logical.size();) {
    const std::size_t space = logical.find(' ', at);
    words.push_back(logical.substr(at, space == std::string::npos ? std::string::npos : space - at));
    if (space == std::string::npos) break;
    at = space + 1;
  }
  auto displayed = [&](const std::string& line) {
    std::string out;
    for (const eng::TextRun& r : order(line)) out += r.text;
    return out;
  };
  std::vector<std::string> out;
  std::size_t next = 0;
  for (const std::string& line : shown) {
    std::string candidate;
    bool found = false;
    for (std::size_t k = next; k < words.size() && !found; ++k) {
      candidate += (k > next ? " " : "") + words[k];
      if (displayed(candidate) == line) {
        out.push_back(candidate);
        next = k + 1;
        found = true;
      }
    }
    if (!found) return {};
  }
  return next == words.size() ? out : std::vector<std::string>{};
}

}  // namespace testing_rtl
