// Fonts found through fontconfig and text rendered to textures.
#pragma once
#include <string>

#include "platform/Types.h"

namespace plat {

class Fonts {
 public:
  virtual ~Fonts() = default;
  // family is a fontconfig pattern ("DejaVu Sans:bold", "Noto Sans CJK JP"); sizePixels the em size.
  // Returns 0 when nothing matches.
  virtual FontId openFont(const std::string& family, int sizePixels) = 0;
  // File path fontconfig picks for a pattern, empty when none.
  virtual std::string findFontFile(const std::string& family) = 0;
  // Renders one run of UTF-8 text already in the order it is to be drawn for its direction.
  // scriptTag is an ISO 15924 tag for shaping ("Latn", "Arab", "Hani"...), empty for the default.
  virtual TextureId renderText(FontId font, const std::string& utf8, Color8 colour, TextDirection dir,
                               const std::string& scriptTag, int& w, int& h) = 0;
  // Width and height in pixels of the run, without rendering.
  virtual bool measureText(FontId font, const std::string& utf8, TextDirection dir, const std::string& scriptTag,
                           int& w, int& h) = 0;
};

}  // namespace plat
