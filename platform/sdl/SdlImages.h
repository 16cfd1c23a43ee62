// Image files for the renderer: a PNG's size read from its header alone, PNG decoding and
// encoding, and a shrunk copy of a decoded image, so textures can wait for their first draw and
// be stored at the size drawn. The game only ever reads and writes PNG, so libpng does it
// directly: a general image library would load half a dozen codecs before main() for nothing.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace plat {

// Memory every byte of which is written before it is read (a decoded picture, a halved one): a
// resize leaves the new bytes as they are instead of zeroing each one, which in the page's build
// cost more than the decoding itself.
template <class T>
struct UnzeroedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UnzeroedAllocator<U>;
  };
  UnzeroedAllocator() = default;
  template <class U>
  UnzeroedAllocator(const UnzeroedAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
};

// Width and height from the PNG header; false when the file is missing or not a PNG.
bool pngSize(const std::string& file, int& w, int& h);

// Tightly packed RGBA8 rows, top first, straight alpha. Plain memory, so it may be made on any
// thread and handed over.
struct RgbaImage {
  int w = 0, h = 0;
  std::vector<std::uint8_t, UnzeroedAllocator<std::uint8_t>> pixels;
};

// Decodes a PNG file of any colour type and depth to RGBA8. False with the reason in why when the
// file is missing, is not a PNG or is damaged.
bool decodePng(const std::string& file, RgbaImage& out, std::string& why);

// Encodes RGBA8 rows (pitch bytes apart) as a PNG file's bytes: 8-bit RGBA, no ancillary chunks,
// every compression setting fixed, so the same pixels give the same bytes for a given zlib.
bool encodePng(int w, int h, const std::uint8_t* rgba, int pitch, std::string& bytes, std::string& why);

// Half the size (rounded up) of an RGBA32 surface, each pixel the mean of the 2 x 2 it covers,
// weighted by alpha so transparent neighbours do not darken an edge. A new surface, or null.
SDL_Surface* halveRgba(SDL_Surface* rgba);

// The same halving on plain memory, repeated (at most maxHalvings times) while the half still
// holds needW x needH; any thread may run it.
void halveWhileLarger(RgbaImage& image, double needW, double needH, int maxHalvings);

}  // namespace plat
