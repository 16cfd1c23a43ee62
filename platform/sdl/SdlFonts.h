// Fonts: fontconfig picks the file for a pattern (FcFontMatch, so "Noto Sans CJK JP" finds the right
// face of a .ttc collection), SDL2_ttf with HarfBuzz shapes and draws each run with its direction
// and script. Rendered runs become renderer textures; caching them is the engine's job. One face
// is opened per font file and sized for each run: a CJK collection parsed once per size would cost
// megabytes a size.
#pragma once
#include <SDL_ttf.h>

#include <functional>
#include <map>
#include <string>
#include <thread>
#include <unordered_map>

#include "platform/Fonts.h"
#include "platform/sdl/SdlRenderer.h"

namespace plat {

// Loads fontconfig's configuration and font list on a thread of its own while the display starts
// (which is mostly waiting on the display server), so the fonts made afterwards find it ready.
// Does nothing when not wanted (a build or a host with its own font finder).
class FontConfigPreload {
 public:
  explicit FontConfigPreload(bool wanted);
  ~FontConfigPreload() { wait(); }
  FontConfigPreload(const FontConfigPreload&) = delete;
  FontConfigPreload& operator=(const FontConfigPreload&) = delete;
  void wait();

 private:
  std::thread thread_;
};

class SdlFonts : public Fonts {
 public:
  // The file (and face index in it) for a family pattern; empty file when none.
  struct FontFile {
    std::string file;
    int index = 0;
  };
  using Finder = std::function<FontFile(const std::string& family)>;
  // Without a finder, fontconfig picks the files (a build without fontconfig needs a finder).
  explicit SdlFonts(SdlRenderer& renderer, Finder finder = {});
  ~SdlFonts() override;
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;

  FontId openFont(const std::string& family, int sizePixels) override;
  std::string findFontFile(const std::string& family) override;
  TextureId renderText(FontId font, const std::string& utf8, Color8 colour, TextDirection dir,
                       const std::string& scriptTag, int& w, int& h) override;
  bool measureText(FontId font, const std::string& utf8, TextDirection dir, const std::string& scriptTag, int& w,
                   int& h) override;

 private:
  using Match = FontFile;
  Match match(const std::string& family);
  TTF_Font* prepare(FontId font, TextDirection dir, const std::string& scriptTag, const std::string& utf8);

  SdlRenderer& renderer_;
  Finder finder_;
  bool ready_ = false;
#ifndef PELLWAY_NO_FONTCONFIG
  bool fontconfig_ = false;  // fontconfig answers the families the finder does not
#endif
  std::unordered_map<std::string, Match> matches_;
  struct Sized {
    TTF_Font* face = nullptr;
    int size = 0;
  };
  std::map<std::pair<std::string, int>, FontId> byPatternAndSize_;
  std::map<std::pair<std::string, int>, TTF_Font*> faces_;  // by file and index in it
  std::unordered_map<TTF_Font*, int> faceSize_;             // the size each face is set to now
  std::unordered_map<FontId, Sized> fonts_;
  FontId nextId_ = 1;
};

// The ISO 15924 tag HarfBuzz should shape a run with when the caller gave none: taken from the
// first letter of a script that needs shaping, "Latn" otherwise.
std::string guessScriptTag(const std::string& utf8);

}  // namespace plat
