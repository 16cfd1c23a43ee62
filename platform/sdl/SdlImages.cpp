#include "platform/sdl/SdlImages.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>

#include <png.h>
#include <zlib.h>

namespace plat {

bool pngSize(const std::string& file, int& w, int& h) {
  // Signature (8), IHDR length and type (8), then width and height, big-endian.
  unsigned char head[24];
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
  auto be32 = [](const unsigned char* p) {
    // Each byte is widened before the shift, since a plain int would overflow for a top byte of
    // 0x80 or more. Bytes 00 00 02 80 give 2 * 256 + 128 = 640.
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
  };
  const std::uint32_t pw = be32(head + 16), ph = be32(head + 20);
  // Sides from 1 to 32768 are accepted, which also keeps the casts to int positive; w and h are
  // written only after this test.
  if (pw == 0 || ph == 0 || pw > 1u << 15 || ph > 1u << 15) return false;
  w = static_cast<int>(pw);
  h = static_cast<int>(ph);
  return true;
}

bool decodePng(const std::string& file, RgbaImage& out, std::string& why) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // On failure libpng has already released what it held.
  if (!png_image_begin_read_from_file(&image, file.c_str())) {
    why = image.message;
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  RgbaImage decoded;
  decoded.w = static_cast<int>(image.width);
  decoded.h = static_cast<int>(image.height);
  decoded.pixels.reset(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr)) {
    why = image.message;
    return false;
  }
  out = std::move(decoded);
  return true;
}

namespace {

// Where libpng's writer puts the bytes and the reason it gave up. Nothing here throws through
// libpng's C frames: a full memory ends the output, an error is copied into a fixed buffer.
struct PngSink {
  std::string* bytes = nullptr;
  bool full = false;
  char error[160] = "";
};

void onPngError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
  std::snprintf(sink->error, sizeof sink->error, "%s", message ? message : "cannot encode");
  png_longjmp(png, 1);
}
void onPngWarning(png_structp, png_const_charp) {}
void appendPngBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  if (sink->full) return;
  try {
    sink->bytes->append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    sink->full = true;
  }
}
void flushNothing(png_structp) {}

// Every setting is named, none left to libpng's defaults or to the colour-space guess of its
// simplified writer (which adds an sRGB chunk), so the same pixels give the same bytes and a
// regenerated asset can be compared with the shipped one byte for byte. No time, text or
// colour-space chunks: nothing in the file but the pixels. Only C calls and nothing to destroy
// sit between the setjmp and libpng's long jump: the browser build's exception handling cannot
// have both in one function.
bool writePngRows(png_structp png, png_infop info, int w, int h, const std::uint8_t* rgba, int pitch) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
  png_set_compression_level(png, 6);
  png_set_compression_mem_level(png, 8);
  png_set_compression_strategy(png, Z_FILTERED);
  png_set_compression_window_bits(png, 15);
  png_set_compression_method(png, Z_DEFLATED);
  png_set_compression_buffer_size(png, 8192);  // IDAT chunks of 8 KiB
  png_write_info(png, info);
  for (int y = 0; y < h; ++y)
    png_write_row(png, const_cast<png_bytep>(rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch)));
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool encodePng(int w, int h, const std::uint8_t* rgba, int pitch, std::string& bytes, std::string& why) {
  if (w <= 0 || h <= 0 || !rgba || pitch < w * 4) {
    why = "no pixels";
    return false;
  }
  bytes.clear();
  PngSink sink;
  sink.bytes = &bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, onPngError, onPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    why = "out of memory";
    return false;
  }
  png_set_write_fn(png, &sink, appendPngBytes, flushNothing);
  const bool written = writePngRows(png, info, w, h, rgba, pitch);
  png_destroy_write_struct(&png, &info);
  if (written && !sink.full) return true;
  why = sink.full ? "out of memory" : sink.error[0] ? sink.error : "cannot encode";
  bytes.clear();
  return false;
}

namespace {

// Rows of RGBA8 at half the size, rounded up: each pixel the alpha-weighted mean of the 2 x 2 it
// covers, so transparent neighbours do not darken an edge; an odd edge averages what it has.
void halveRows(const std::uint8_t* src, int w, int h, std::size_t srcPitch, std::uint8_t* dst, std::size_t dstPitch) {
  // A 5 x 3 picture becomes 3 x 2. At the last column or row the samples outside are skipped, and
  // count is then 2 or 1, never 0, because the top left sample is always inside.
  const int hw = (w + 1) / 2, hh = (h + 1) / 2;
  for (int y = 0; y < hh; ++y) {
    for (int x = 0; x < hw; ++x) {
      unsigned sum[3] = {0, 0, 0}, alpha = 0, count = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const int sx = 2 * x + dx, sy = 2 * y + dy;
          if (sx >= w || sy >= h) continue;
          const std::uint8_t* p = src + static_cast<std::size_t>(sy) * srcPitch + static_cast<std::size_t>(sx) * 4;
          for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
          alpha += p[3];
          ++count;
        }
      std::uint8_t* q = dst + static_cast<std::size_t>(y) * dstPitch + static_cast<std::size_t>(x) * 4;
      // One opaque red pixel beside three transparent ones gives (65025 + 127) / 255 = 255, still
      // full red, while alpha becomes (255 + 2) / 4 = 64. Adding half the divisor rounds to
      // nearest, and a fully transparent block gets colour 0 instead of a division by zero.
      for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>(alpha ? (sum[c] + alpha / 2) / alpha : 0);
      q[3] = static_cast<std::uint8_t>((alpha + count / 2) / count);
    }
  }
}

}  // namespace

SDL_Surface* halveRgba(SDL_Surface* rgba) {
  // halveRows takes the fourth byte as alpha, so another pixel layout is refused, not converted.
  if (!rgba || rgba->format->format != SDL_PIXELFORMAT_RGBA32) return nullptr;
  const int w = rgba->w, h = rgba->h, hw = (w + 1) / 2, hh = (h + 1) / 2;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, hw, hh, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return nullptr;
  if (SDL_LockSurface(rgba) != 0) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  halveRows(static_cast<const std::uint8_t*>(rgba->pixels), w, h, static_cast<std::size_t>(rgba->pitch),
            static_cast<std::uint8_t*>(out->pixels), static_cast<std::size_t>(out->pitch));
  SDL_UnlockSurface(rgba);
  return out;
}

void halveWhileLarger(RgbaImage& image, double needW, double needH, int maxHalvings) {
  for (int i = 0; i < maxHalvings && (image.w + 1) / 2 >= needW && (image.h + 1) / 2 >= needH; ++i) {
    RgbaImage half;
    half.w = (image.w + 1) / 2;
    half.h = (image.h + 1) / 2;
    half.pixels.reset(static_cast<std::size_t>(half.w) * static_cast<std::size_t>(half.h) * 4);
    halveRows(image.pixels.data(), image.w, image.h, static_cast<std::size_t>(image.w) * 4, half.pixels.data(),
              static_cast<std::size_t>(half.w) * 4);
    image = std::move(half);
  }
}

}  // namespace plat
