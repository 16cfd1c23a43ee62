// The checks on the game's option values, shared by its two command-line readers (the desktop's
// with its usage text, and the page's, which carries no usage text): both refuse the same values.
#pragma once
#include <string>

namespace runopt {

// A whole decimal integer (an optional '-', then digits), nothing before or after.
bool parseInt(const std::string& text, long long& out);
// "WxH", each side 1 to 16384.
bool parseSize(const std::string& text, int& w, int& h);
// Four pixel counts "L,T,R,B", each 0 to 4096.
bool parseSafeArea(const std::string& text, float (&in)[4]);
// "FRAME:FILE", FRAME at least 1 and FILE not empty.
bool parseScreenshotAt(const std::string& text, long long& frame, std::string& file);

}  // namespace runopt
