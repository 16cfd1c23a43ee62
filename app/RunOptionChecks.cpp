/*
 * Turns option text into numbers, refusing with false whatever doesn't fit in full. The larger
 * forms are cut at their separators, and each number goes through parseInt before its range is
 * checked.
 */
#include "app/RunOptionChecks.h"

#include <charconv>

namespace runopt {

bool parseInt(const std::string& text, long long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

bool parseSize(const std::string& text, int& w, int& h) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  long long lw = 0, lh = 0;
  // "10x20x30" fails here, as the part after the first 'x' is "20x30". w and h are written only
  // once both sides pass.
  if (!parseInt(text.substr(0, x), lw) || !parseInt(text.substr(x + 1), lh)) return false;
  if (lw < 1 || lh < 1 || lw > 16384 || lh > 16384) return false;
  w = static_cast<int>(lw);
  h = static_cast<int>(lh);
  return true;
}

bool parseSafeArea(const std::string& v, float (&in)[4]) {
  std::size_t at = 0;
  for (int k = 0; k < 4; ++k) {
    // The fourth piece runs to the end of the text, so in "1,2,3,4,5" it is "4,5" and parseInt
    // refuses it.
    const std::size_t comma = k < 3 ? v.find(',', at) : v.size();
    long long n = 0;
    if (comma == std::string::npos || !parseInt(v.substr(at, comma - at), n) || n < 0 || n > 4096) return false;
    in[k] = static_cast<float>(n);
    at = comma + 1;
  }
  return at == v.size() + 1;
}

bool parseScreenshotAt(const std::string& text, long long& frame, std::string& file) {
  const auto colon = text.find(':');
  if (colon == std::string::npos || !parseInt(text.substr(0, colon), frame) || frame < 1 || colon + 1 == text.size())
    return false;
  // Only the first colon separates, so FILE may hold more.
  file = text.substr(colon + 1);
  return true;
}

}  // namespace runopt
