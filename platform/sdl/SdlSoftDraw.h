// The draws of the software window that SDL's software renderer does slowest, done straight into
// the window's 32-bit picture: a see-through fill (SDL blends it pixel by pixel through a
// division), a turned image (SDL turns the whole bounding square into a new image, cleared first,
// then blends that: two passes and an allocation per draw), and a stretched or tinted image at a
// size it has not been drawn at before (SDL stretches into a cleared scratch image, then blends
// it through its slowest road). Here each is one pass over the pixels it covers. Both take the caller's clip, and the caller has flushed SDL's queue.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "platform/Types.h"

namespace plat::soft {

// out is a picture these draw on: 32 bits, red, green and blue in the low three bytes.
bool drawsOn(const SDL_Surface* out);
// A fill of colour c over r (whole pixels as SDL cuts them), within clip.
void blendFill(SDL_Surface* out, const SDL_Rect& clip, const RectF& r, Color8 c);
// An image of w x h pixels (0xAARRGGBB, straight alpha, rows of pitch pixels) drawn at its own
// size on the rectangle (x, y, w, h), turned clockwise by degrees about its centre, filtered
// bilinearly, its alpha scaled by alpha, within clip.
// Pixels of an image: 0xAARRGGBB, straight alpha, rows of pitch pixels.
struct Image {
  const std::uint32_t* pixels = nullptr;
  int w = 0, h = 0, pitch = 0;
};
// The image stretched onto dst, turned clockwise by degrees about dst's centre, filtered
// bilinearly, its colour times tint's and its alpha times tint's alpha, within clip. Upright, it
// covers the whole pixels SDL cuts dst to, the filter held at the image's edge as SDL's stretch
// holds it; turned, as blendTurned.
void blendImage(SDL_Surface* out, const SDL_Rect& clip, const Image& image, const RectF& dst, double degrees,
                Color8 tint);
void blendTurned(SDL_Surface* out, const SDL_Rect& clip, const std::uint32_t* pixels, int w, int h, int pitch, float x,
                 float y, double degrees, std::uint8_t alpha);

}  // namespace plat::soft
