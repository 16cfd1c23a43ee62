// Image files for the renderer: a PNG's size read from its header alone, PNG decoding and
// encoding, and a shrunk copy of a decoded image, so textures can wait for their first draw and
// be stored at the size drawn. The game only ever reads and writes PNG, so libpng does it
// directly: a general image library would load half a dozen codecs before main() for nothing.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace plat {

// Memory every byte of which is written before it is read (a decoded picture, a halved one), made
// with new[] and never visited: a vector's resize visits every byte, and in the page's build that
// loop stayed even with an allocator that skipped the zeroing (0.07 s of the first frames with the
// CPU 4x slower, and as much again freeing it byte by byte).
class PixelBytes {
 public:
  // n bytes of unspecified content; what was held before is dropped.
  void reset(std::size_t n) {
    bytes_.reset(n ? new std::uint8_t[n] : nullptr);
    size_ = n;
  }
  std::uint8_t* data() { return bytes_.get(); }
  const std::uint8_t* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  const std::uint8_t* begin() const { return data(); }
  const std::uint8_t* end() const { return data() + size_; }
  std::uint8_t operator[](std::size_t i) const { return bytes_[i]; }

 private:
  std::unique_ptr<std::uint8_t[]> bytes_;
  std::size_t size_ = 0;
};

// Width and height from the PNG header; false when the file is missing or not a PNG.
bool pngSize(const std::string& file, int& w, int& h);

// Tightly packed RGBA8 rows, top first, straight alpha. Plain memory, so it may be made on any
// thread and handed over.
struct RgbaImage {
  int w = 0, h = 0;
  PixelBytes pixels;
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
