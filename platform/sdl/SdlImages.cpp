#include "platform/sdl/SdlImages.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace plat {

bool pngSize(const std::string& file, int& w, int& h) {
  // Signature (8), IHDR length and type (8), then width and height, big-endian.
  unsigned char head[24];
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
  auto be32 = [](const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
  };
  const std::uint32_t pw = be32(head + 16), ph = be32(head + 20);
  if (pw == 0 || ph == 0 || pw > 1u << 15 || ph > 1u << 15) return false;
  w = static_cast<int>(pw);
  h = static_cast<int>(ph);
  return true;
}

SDL_Surface* halveRgba(SDL_Surface* rgba) {
  if (!rgba || rgba->format->format != SDL_PIXELFORMAT_RGBA32) return nullptr;
  const int w = rgba->w, h = rgba->h, hw = (w + 1) / 2, hh = (h + 1) / 2;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, hw, hh, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return nullptr;
  if (SDL_LockSurface(rgba) != 0) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  auto* dst = static_cast<std::uint8_t*>(out->pixels);
  for (int y = 0; y < hh; ++y) {
    for (int x = 0; x < hw; ++x) {
      unsigned sum[3] = {0, 0, 0}, alpha = 0, count = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const int sx = 2 * x + dx, sy = 2 * y + dy;
          if (sx >= w || sy >= h) continue;  // an odd edge averages what it has
          const std::uint8_t* p = src + static_cast<std::size_t>(sy) * rgba->pitch + static_cast<std::size_t>(sx) * 4;
          for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
          alpha += p[3];
          ++count;
        }
      std::uint8_t* q = dst + static_cast<std::size_t>(y) * out->pitch + static_cast<std::size_t>(x) * 4;
      for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>(alpha ? (sum[c] + alpha / 2) / alpha : 0);
      q[3] = static_cast<std::uint8_t>((alpha + count / 2) / count);
    }
  }
  SDL_UnlockSurface(rgba);
  return out;
}

}  // namespace plat
