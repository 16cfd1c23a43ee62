// Font lookup and text drawing. TTF_Init and FcInit are reference-counted by their libraries;
// each SdlFonts takes one reference and gives it back.
#include "platform/sdl/SdlFonts.h"

#ifndef PELLWAY_NO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <system_error>

#include "platform/Log.h"

namespace plat {
namespace {

// Decodes the UTF-8 code point at i and moves i past it; U+FFFD for a broken sequence.
char32_t nextCodePoint(const std::string& s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  // The lead byte gives the number of continuation bytes, and 0x3F >> extra keeps its payload
  // bits. Bytes E0 B8 81 give extra 2 and mask 0x0F: 0, then 0x38, then 0x0E01, a Thai letter. A
  // stray continuation byte (0x80 to 0xBF) gives -1.
  int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t cp = b0 & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // On a broken sequence i stays at the offending byte, which is then read as a start of its
    // own. The lead byte has been consumed already, so a caller's loop still advances.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace

// Digits, spaces, punctuation and broken bytes match no range and are passed over, so the first
// recognised letter decides for the whole run. Han letters followed by kana therefore give "Hani",
// not "Kana".
std::string guessScriptTag(const std::string& utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = nextCodePoint(utf8, i);
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0xFB50 && c <= 0xFDFF) ||
        (c >= 0xFE70 && c <= 0xFEFF))
      return "Arab";
    if (c >= 0x0590 && c <= 0x05FF) return "Hebr";
    if (c >= 0x0E00 && c <= 0x0E7F) return "Thai";
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0xAC00 && c <= 0xD7AF)) return "Hang";
    if (c >= 0x3040 && c <= 0x30FF) return "Kana";
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF)) return "Hani";
    if (c >= 0x0400 && c <= 0x04FF) return "Cyrl";
    if (c >= 0x0370 && c <= 0x03FF) return "Grek";
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return "Latn";
  }
  return "Latn";
}

FontConfigPreload::FontConfigPreload(bool wanted) {
#ifndef PELLWAY_NO_FONTCONFIG
  if (!wanted) return;
  try {
    thread_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
    // No thread to spare: the fonts load the configuration themselves, as they would anyway.
  }
#else
  (void)wanted;
#endif
}

void FontConfigPreload::wait() {
  // After the first join the thread is no longer joinable, so calling this again, or from the
  // destructor, does nothing; the same holds when no thread was started.
  if (thread_.joinable()) thread_.join();
}

// ready_ becomes true only when TTF_Init succeeded and there is a way to find files. The failing
// paths after TTF_Init call TTF_Quit themselves, and the destructor goes by ready_, so the
// reference is given back once. While ready_ is false, openFont returns 0 and nothing is drawn.
SdlFonts::SdlFonts(SdlRenderer& renderer, Finder finder) : renderer_(renderer), finder_(std::move(finder)) {
  if (TTF_Init() != 0) {
    EngineLog::write(std::string("Fonts: TTF_Init failed: ") + TTF_GetError());
    return;
  }
  if (finder_) {
    ready_ = true;
    return;
  }
#ifdef PELLWAY_NO_FONTCONFIG
  EngineLog::write("Fonts: no font finder in a build without fontconfig; text will not be drawn");
  TTF_Quit();
  return;
#else
  if (!FcInit()) {
    EngineLog::write("Fonts: fontconfig could not be initialised; text will not be drawn");
    TTF_Quit();
    return;
  }
  fontconfig_ = true;
  ready_ = true;
#endif
}

SdlFonts::~SdlFonts() {
  // Faces must be closed before TTF_Quit, which may shut down the FreeType library they belong to.
  // Several font ids can share a face, so the closing goes through faces_, where each is held
  // once, and not through fonts_.
  for (auto& [key, face] : faces_) TTF_CloseFont(face);
  if (ready_) TTF_Quit();
}

SdlFonts::Match SdlFonts::match(const std::string& family) {
  if (auto it = matches_.find(family); it != matches_.end()) return it->second;
  Match found;
  if (ready_ && finder_) found = finder_(family);
#ifndef PELLWAY_NO_FONTCONFIG
  if (ready_ && fontconfig_) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (pattern) {
      // FcFontMatch expects a pattern that has been through both substitutions; without them the
      // configured aliases and defaults would not take part in the match.
      FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult result = FcResultNoMatch;
      if (FcPattern* best = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* file = nullptr;
        // The string belongs to the matched pattern, so it is copied into found before that
        // pattern is destroyed.
        if (FcPatternGetString(best, FC_FILE, 0, &file) == FcResultMatch && file)
          found.file = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(best, FC_INDEX, 0, &index) == FcResultMatch) found.index = index;
        FcPatternDestroy(best);
      }
      FcPatternDestroy(pattern);
    }
  }
#endif
  // Misses are remembered too, so a family without a file is not searched for again.
  matches_[family] = found;
  return found;
}

std::string SdlFonts::findFontFile(const std::string& family) { return match(family).file; }

FontId SdlFonts::openFont(const std::string& family, int sizePixels) {
  if (!ready_ || sizePixels <= 0) return 0;
  const auto key = std::make_pair(family, sizePixels);
  if (auto it = byPatternAndSize_.find(key); it != byPatternAndSize_.end()) return it->second;
  const Match m = match(family);
  FontId id = 0;
  if (!m.file.empty()) {
    const auto faceKey = std::make_pair(m.file, m.index);
    auto face = faces_.find(faceKey);
    if (face == faces_.end()) {
      if (TTF_Font* font = TTF_OpenFontIndex(m.file.c_str(), sizePixels, m.index)) {
#ifdef __EMSCRIPTEN__
        // The page's fonts ship without their hinting programs (cut for size), which sends every
        // glyph through FreeType's auto-hinter: 60 ms of the first frames with the CPU 4x slower.
        // At a phone's pixel density the plain outlines draw as sharp.
        TTF_SetFontHinting(font, TTF_HINTING_NONE);
#endif
        face = faces_.emplace(faceKey, font).first;
        faceSize_[font] = sizePixels;
      } else {
        EngineLog::write("Fonts: cannot open " + m.file + ": " + TTF_GetError());
      }
    }
    if (face != faces_.end()) {
      id = nextId_++;
      fonts_[id] = Sized{face->second, sizePixels};
    }
  } else {
    EngineLog::write("Fonts: no font file matches \"" + family + "\"");
  }
  byPatternAndSize_[key] = id;
  return id;
}

// Puts the shared face into the state this id needs. Another id may have changed its size,
// direction or script since, so this has to run right before each measuring or drawing, and the
// returned pointer is set up only until the next call for the same face.
TTF_Font* SdlFonts::prepare(FontId font, TextDirection dir, const std::string& scriptTag, const std::string& utf8) {
  auto it = fonts_.find(font);
  if (it == fonts_.end()) return nullptr;
  TTF_Font* f = it->second.face;
  // Changing the size drops the face's glyph cache, so it is only done when the size differs.
  int& current = faceSize_[f];
  if (current != it->second.size) {
    // On failure current keeps the old size, so the next call tries again.
    if (TTF_SetFontSize(f, it->second.size) != 0) return nullptr;
    current = it->second.size;
  }
  // Direction and script are per font object, and one object serves every run of its size, so
  // both are set again for each run.
  TTF_SetFontDirection(f, dir == TextDirection::RightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  // A script tag has four letters; an empty one, or one of another length, is replaced by a guess
  // from the text.
  const std::string tag = scriptTag.size() == 4 ? scriptTag : guessScriptTag(utf8);
  TTF_SetFontScriptName(f, tag.c_str());
  return f;
}

TextureId SdlFonts::renderText(FontId font, const std::string& utf8, Color8 colour, TextDirection dir,
                               const std::string& scriptTag, int& w, int& h) {
  w = h = 0;
  if (utf8.empty()) return 0;
  TTF_Font* f = prepare(font, dir, scriptTag, utf8);
  if (!f) return 0;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{colour.r, colour.g, colour.b, colour.a});
  if (!surface) return 0;
  // The size has to be read here, before the surface is freed.
  w = surface->w;
  h = surface->h;
  TextureId id = renderer_.textureFromSurface(surface);
  SDL_FreeSurface(surface);
  return id;
}

bool SdlFonts::measureText(FontId font, const std::string& utf8, TextDirection dir, const std::string& scriptTag,
                           int& w, int& h) {
  w = h = 0;
  TTF_Font* f = prepare(font, dir, scriptTag, utf8);
  if (!f) return false;
  // Empty text is 0 wide but has the height of the font, so an empty line can still take up its
  // space.
  if (utf8.empty()) {
    h = TTF_FontHeight(f);
    return true;
  }
  return TTF_SizeUTF8(f, utf8.c_str(), &w, &h) == 0;
}

}  // namespace plat
