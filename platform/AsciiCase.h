// Lower case for names the game itself spells in ASCII (pack names, URL schemes, locale codes).
// Only A to Z change: a culture-aware lower case would turn a Turkish "I" into a dotless one, and
// the C library's answer follows whatever locale the process runs in.
#pragma once
#include <string>

namespace plat {

inline std::string asciiLower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace plat
