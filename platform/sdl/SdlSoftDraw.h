// The two draws of the software window that SDL's software renderer does slowest, done straight
// into the window's 32-bit picture: a see-through fill (SDL blends it pixel by pixel through a
// division), and a turned image (SDL turns the whole bounding square into a new image, cleared
// first, then blends that: two passes and an allocation per draw). Here each is one pass over
// the pixels it covers. Both take the caller's clip, and the caller has flushed SDL's queue.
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
void blendTurned(SDL_Surface* out, const SDL_Rect& clip, const std::uint32_t* pixels, int w, int h, int pitch, float x,
                 float y, double degrees, std::uint8_t alpha);

}  // namespace plat::soft
