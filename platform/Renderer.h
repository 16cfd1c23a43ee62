// Window and 2D renderer. Both backends draw through SDL's renderer API, so what the headless
// backend saves as a PNG is what the window shows.
#pragma once
#include <string>

#include "platform/Types.h"

namespace plat {

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Size of the drawable in output pixels (may differ from window points on high-DPI screens).
  virtual int width() const = 0;
  virtual int height() const = 0;

  virtual TextureId createTexture(int w, int h, const std::uint8_t* rgba) = 0;  // RGBA8, rows top first
  virtual TextureId loadTexture(const std::string& pngFile) = 0;                // 0 on failure
  virtual bool textureSize(TextureId id, int& w, int& h) const = 0;
  virtual void destroyTexture(TextureId id) = 0;

  virtual void clear(Color8 colour) = 0;
  // Draws src (nullptr: whole texture) of the texture into dst, turned by angleDegrees clockwise
  // on screen about the centre of dst, modulated by tint (alpha included).
  virtual void drawTexture(TextureId id, const RectF* src, const RectF& dst, float angleDegrees, Color8 tint) = 0;
  virtual void fillRect(const RectF& rect, Color8 colour) = 0;
  virtual void drawLine(float x1, float y1, float x2, float y2, Color8 colour) = 0;
  // Limits drawing to rect; nullptr lifts the limit.
  virtual void setClip(const RectF* rect) = 0;
  // A window's present holds the caller until the display takes the frame (vsync, or the
  // renderer's own slot a display period after the last one), also for a frame it drops as
  // unchanged; a browser's animation frame paces itself.
  virtual void present() = 0;
  // Starts readying an image file for its first draw now, where the renderer does that on a
  // worker (a screen's large image, asked for while the screen before it is up). Else nothing.
  virtual void decodeSoon(TextureId) {}

  // Writes the last presented frame as a PNG, now. False when the backend cannot.
  virtual bool saveScreenshot(const std::string& pngFile) = 0;
};

// Writes an RGBA8 image as PNG; used by asset tools. Implemented by the SDL-based code.
bool savePng(const std::string& file, int w, int h, const std::uint8_t* rgba);

}  // namespace plat
