// Image files for the renderer: a PNG's size read from its header alone, and a shrunk copy of a
// decoded image, so textures can wait for their first draw and be stored at the size drawn.
#pragma once
#include <SDL.h>

#include <string>

namespace plat {

// Width and height from the PNG header; false when the file is missing or not a PNG.
bool pngSize(const std::string& file, int& w, int& h);

// Half the size (rounded up) of an RGBA32 surface, each pixel the mean of the 2 x 2 it covers,
// weighted by alpha so transparent neighbours do not darken an edge. A new surface, or null.
SDL_Surface* halveRgba(SDL_Surface* rgba);

}  // namespace plat
