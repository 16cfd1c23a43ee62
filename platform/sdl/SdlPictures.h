// What the headless backend borrows from SDL, and only that: the window backend's renderer and
// fonts on an off-screen RGBA surface (SDL's software rasteriser, SDL_ttf and fontconfig), so the
// PNG a test saves is what the window shows. No SDL type crosses this header; the headless backend
// includes nothing else of SDL's or of this folder.
#pragma once
#include <memory>

#include "platform/Fonts.h"
#include "platform/Renderer.h"

namespace plat {

class OffscreenPictures {
 public:
  virtual ~OffscreenPictures() = default;
  virtual Renderer& renderer() = 0;
  virtual Fonts& fonts() = 0;
  // A new output size in pixels. False when no surface of that size could be made.
  virtual bool resizeOutput(int w, int h) = 0;
  // The last presented frame drew exactly what the one before it drew.
  virtual bool lastFrameRepeated() const = 0;
};

// Null (and the reason in the engine log) when SDL can make no software renderer.
std::unique_ptr<OffscreenPictures> makeOffscreenPictures(int width, int height);

}  // namespace plat
