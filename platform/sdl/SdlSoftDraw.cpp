#include "platform/sdl/SdlSoftDraw.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat::soft {
namespace {

// 0..255 as 0..256, so a product shifts instead of dividing.
inline std::uint32_t to256(std::uint32_t a) { return a + (a >> 7); }

// The plain filter below needs these; the SSE2 one mixes in its lanes instead.
#if !defined(__SSE2__)
// src over dst with coverage a (0..256); both 0x..RRGGBB, the result opaque.
inline std::uint32_t over(std::uint32_t src, std::uint32_t dst, std::uint32_t a) {
  const std::uint32_t rb = ((src & 0xFF00FFu) * a + (dst & 0xFF00FFu) * (256 - a)) >> 8;
  const std::uint32_t g = ((src & 0x00FF00u) * a + (dst & 0x00FF00u) * (256 - a)) >> 8;
  return 0xFF000000u | (rb & 0xFF00FFu) | (g & 0x00FF00u);
}

// c0 toward c1 by f (0..2^Bits), all four bytes.
template <int Bits>
inline std::uint32_t lerp(std::uint32_t c0, std::uint32_t c1, std::uint32_t f) {
  constexpr std::uint32_t kOne = 1u << Bits;
  const std::uint32_t rb = (((c0 & 0xFF00FFu) * (kOne - f) + (c1 & 0xFF00FFu) * f) >> Bits) & 0xFF00FFu;
  const std::uint32_t ag =
      ((((c0 >> 8) & 0xFF00FFu) * (kOne - f) + ((c1 >> 8) & 0xFF00FFu) * f) << (8 - Bits)) & 0xFF00FF00u;
  return rb | ag;
}
#endif

// x / 255 rounded down, for x up to 255 * 255, as SDL's colour modulation divides.
inline std::uint32_t by255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// The 2 x 2 texels at p (row below at p + pitch) filtered at fractions fu, fv (0..2^Bits, down the
// column first, then across, as SDL's stretch does), its colour modulated by the tint's and its
// alpha scaled by a8, put over the opaque pixel d. The turned draws filter with 8 bits; upright
// stretches with SDL's own 7, so that they give SDL's pixels.
#if defined(__SSE2__)
// tint: the colour's channels 0..255 in the lanes of blue, green, red; alpha's lane 255.
template <int Bits, bool Tinted>
inline std::uint32_t filteredOver(const std::uint32_t* p, int pitch, std::uint32_t fu, std::uint32_t fv,
                                  std::uint32_t a8, std::uint32_t d, __m128i tint) {
  constexpr int kOne = 1 << Bits;
  // Four channels a texel in 16-bit lanes: the weights (0..256) times a channel stay under 2^16.
  const __m128i zero = _mm_setzero_si128();
  const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
  const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + pitch)), zero);
  const __m128i column =
      _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(kOne - fv))),
                                   _mm_mullo_epi16(bottom, _mm_set1_epi16(static_cast<short>(fv)))),
                     Bits);
  const __m128i plain =
      _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(column, _mm_set1_epi16(static_cast<short>(kOne - fu))),
                                   _mm_mullo_epi16(_mm_srli_si128(column, 8), _mm_set1_epi16(static_cast<short>(fu)))),
                     Bits);
  __m128i texel = plain;
  if constexpr (Tinted) {
    const __m128i product = _mm_mullo_epi16(plain, tint);
    texel = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(product, _mm_set1_epi16(1)), _mm_srli_epi16(product, 8)), 8);
  }
  const auto alpha = static_cast<std::uint32_t>(_mm_extract_epi16(texel, 3));
  // Opaque on opaque: either blend gives the texel itself.
  if (alpha == 255 && a8 == 255)
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(texel, zero))) | 0xFF000000u;
  const __m128i under = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(d)), zero);
  if constexpr (Bits == 7) {
    // SDL's blend after its stretch: alpha and colour divided by 255 as it divides them,
    // premultiplied, and the pixel under kept by 255 - alpha.
    const std::uint32_t a = by255(alpha * a8);
    if (a == 0) return d;
    auto divided = [](__m128i x) {
      return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
    };
    const __m128i colour = divided(_mm_mullo_epi16(texel, _mm_set1_epi16(static_cast<short>(a))));
    const __m128i kept = divided(_mm_mullo_epi16(under, _mm_set1_epi16(static_cast<short>(255 - a))));
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_add_epi16(colour, kept), zero))) |
           0xFF000000u;
  }
  const std::uint32_t scaled = alpha * a8 + 128;
  const std::uint32_t cover = to256((scaled + (scaled >> 8)) >> 8);
  if (cover == 0) return d;
  const __m128i mixed =
      _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(texel, _mm_set1_epi16(static_cast<short>(cover))),
                                   _mm_mullo_epi16(under, _mm_set1_epi16(static_cast<short>(256 - cover)))),
                     8);
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, zero))) | 0xFF000000u;
}
using Tint = __m128i;
inline Tint tintOf(Color8 c) {
  return _mm_setr_epi16(static_cast<short>(c.b), static_cast<short>(c.g), static_cast<short>(c.r), 255, 0, 0, 0, 0);
}
#else
// tint: 0xRRGGBB, applied to the filtered texel's colour.
template <int Bits, bool Tinted>
inline std::uint32_t filteredOver(const std::uint32_t* p, int pitch, std::uint32_t fu, std::uint32_t fv,
                                  std::uint32_t a8, std::uint32_t d, std::uint32_t tint) {
  std::uint32_t s = lerp<Bits>(lerp<Bits>(p[0], p[pitch], fv), lerp<Bits>(p[1], p[pitch + 1], fv), fu);
  if (Tinted) {
    auto channel = [&](int shift) { return by255(((s >> shift) & 0xFFu) * ((tint >> shift) & 0xFFu)) << shift; };
    s = (s & 0xFF000000u) | channel(16) | channel(8) | channel(0);
  }
  const std::uint32_t scaled = (s >> 24) * a8 + 128;
  const std::uint32_t cover = to256((scaled + (scaled >> 8)) >> 8);
  return cover == 0 ? d : over(s, d, cover);
}
using Tint = std::uint32_t;
inline Tint tintOf(Color8 c) {
  return static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
}
#endif

SDL_Rect cut(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect r{};
  if (!SDL_IntersectRect(&a, &b, &r)) return SDL_Rect{0, 0, 0, 0};
  return r;
}

}  // namespace

bool drawsOn(const SDL_Surface* out) {
  return out && out->format && out->format->BytesPerPixel == 4 && out->format->Rmask == 0xFF0000u &&
         out->format->Gmask == 0x00FF00u && out->format->Bmask == 0x0000FFu && !SDL_MUSTLOCK(out);
}

void blendFill(SDL_Surface* out, const SDL_Rect& clip, const RectF& r, Color8 c) {
  // SDL's own cut of a float rectangle: fractions dropped, at least one pixel wide.
  const SDL_Rect want{static_cast<int>(r.x), static_cast<int>(r.y), std::max(static_cast<int>(r.w), 1),
                      std::max(static_cast<int>(r.h), 1)};
  const SDL_Rect area = cut(cut(want, clip), SDL_Rect{0, 0, out->w, out->h});
  if (area.w <= 0 || area.h <= 0) return;
  const std::uint32_t colour = static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
  const std::uint32_t a = to256(c.a);
  const std::uint32_t rb = (colour & 0xFF00FFu) * a, g = (colour & 0x00FF00u) * a, keep = 256 - a;
  for (int y = area.y; y < area.y + area.h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * out->pitch);
    for (int x = area.x; x < area.x + area.w; ++x) {
      const std::uint32_t d = row[x];
      row[x] = 0xFF000000u | ((((d & 0xFF00FFu) * keep + rb) >> 8) & 0xFF00FFu) |
               ((((d & 0x00FF00u) * keep + g) >> 8) & 0x00FF00u);
    }
  }
}

void blendTurned(SDL_Surface* out, const SDL_Rect& clip, const std::uint32_t* pixels, int w, int h, int pitch, float x,
                 float y, double degrees, std::uint8_t alpha) {
  blendImage(out, clip, Image{pixels, w, h, pitch}, RectF{x, y, static_cast<float>(w), static_cast<float>(h)}, degrees,
             Color8{255, 255, 255, alpha});
}

namespace {

template <bool Tinted>
void blendImageTinted(SDL_Surface* out, const SDL_Rect& clip, const Image& image, const RectF& dst, double degrees,
                      Color8 tint) {
  const int w = image.w, h = image.h, pitch = image.pitch;
  if (w < 2 || h < 2 || tint.a == 0 || !(dst.w > 0) || !(dst.h > 0)) return;
  const std::uint32_t* pixels = image.pixels;
  const Tint colour = tintOf(tint);
  const std::uint32_t a8 = tint.a;
  auto row = [&](int py) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) +
                                            static_cast<std::ptrdiff_t>(py) * out->pitch);
  };
  // Image pixels per screen pixel, each way.
  const double kx = w / static_cast<double>(dst.w), ky = h / static_cast<double>(dst.h);
  constexpr double kOne = 65536.0;
  if (degrees == 0) {
    // Upright, as SDL's stretch draws it, on the whole pixels SDL cuts the rectangle to.
    const SDL_Rect want{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                        static_cast<int>(dst.h)};
    const SDL_Rect area = cut(cut(want, clip), SDL_Rect{0, 0, out->w, out->h});
    if (area.w <= 0 || area.h <= 0) return;
    // SDL's stretch in its own fixed point: a step of 16.16, the first pixel's centre half a step
    // in, 7 bits of fraction; pixels whose sample falls before the first texel or past the last
    // take that texel (here: the last two, the weight all on the outer one).
    constexpr int kBits = 7;
    auto place = [](int steps, int size, int out, int& index, std::uint32_t& fraction) {
      const std::int64_t step = (static_cast<std::int64_t>(size) << 16) / out;
      const std::int64_t at = (step + 1) / 2 - 0x8000 + step * steps;
      if (at < 0) {
        index = 0, fraction = 0;
      } else if ((at >> 16) > size - 2) {
        index = size - 2, fraction = 1u << kBits;
      } else {
        index = static_cast<int>(at >> 16);
        fraction = static_cast<std::uint32_t>(at >> (16 - kBits)) & ((1u << kBits) - 1);
      }
    };
    std::vector<int> cols(static_cast<std::size_t>(area.w));
    std::vector<std::uint32_t> fus(static_cast<std::size_t>(area.w));
    for (int i = 0; i < area.w; ++i) place(area.x + i - want.x, w, want.w, cols[i], fus[i]);
    for (int py = area.y; py < area.y + area.h; ++py) {
      int iv = 0;
      std::uint32_t fv = 0;
      place(py - want.y, h, want.h, iv, fv);
      const std::uint32_t* src = pixels + static_cast<std::ptrdiff_t>(iv) * pitch;
      std::uint32_t* line = row(py) + area.x;
      for (int i = 0; i < area.w; ++i) {
        const std::uint32_t* p = src + cols[i];
        if (((p[0] | p[1] | p[pitch] | p[pitch + 1]) >> 24) == 0) continue;
        line[i] = filteredOver<kBits, Tinted>(p, pitch, fus[i], fv, a8, line[i], colour);
      }
    }
    return;
  }
  const double t = degrees * std::numbers::pi / 180;
  const double cs = std::cos(t), sn = std::sin(t);
  const double cx = dst.x + dst.w * 0.5, cy = dst.y + dst.h * 0.5;
  // The turned rectangle's bounding box, a pixel wider for the filter.
  const double ex = 0.5 * (std::fabs(cs) * dst.w + std::fabs(sn) * dst.h) + 1,
               ey = 0.5 * (std::fabs(sn) * dst.w + std::fabs(cs) * dst.h) + 1;
  const SDL_Rect box{static_cast<int>(std::floor(cx - ex)), static_cast<int>(std::floor(cy - ey)),
                     static_cast<int>(std::ceil(2 * ex)) + 1, static_cast<int>(std::ceil(2 * ey)) + 1};
  const SDL_Rect area = cut(cut(box, clip), SDL_Rect{0, 0, out->w, out->h});
  if (area.w <= 0 || area.h <= 0) return;
  // A screen pixel's centre p maps back to image coordinates s = K R(-t)(p - c) + (w/2, h/2), K
  // the stretch; a sample sits at s - 0.5 from the texel centres. 16.16 fixed point along each row.
  const double du = cs * kx, dv = -sn * ky;
  for (int py = area.y; py < area.y + area.h; ++py) {
    const double ry = py + 0.5 - cy;
    const double rx0 = area.x + 0.5 - cx;
    const double u0 = (cs * rx0 + sn * ry) * kx + w * 0.5 - 0.5;
    const double v0 = (-sn * rx0 + cs * ry) * ky + h * 0.5 - 0.5;
    // The run of this row whose 2 x 2 footprint lies inside the image: 0 <= u < w-1, 0 <= v < h-1.
    double lo = 0, hi = area.w;
    auto keepWithin = [&](double start, double step, double top) {
      if (step == 0) {
        if (start < 0 || start >= top) hi = lo;  // no pixel of the row
        return;
      }
      double a = (0 - start) / step, b = (top - start) / step;
      if (a > b) std::swap(a, b);
      lo = std::max(lo, a);
      hi = std::min(hi, b);
    };
    keepWithin(u0, du, w - 1);
    keepWithin(v0, dv, h - 1);
    if (hi <= lo) continue;
    const int first = std::max(0, static_cast<int>(std::floor(lo)));
    const int last = std::min(area.w, static_cast<int>(std::ceil(hi)));
    auto U = static_cast<std::int64_t>(std::llround((u0 + du * first) * kOne));
    auto V = static_cast<std::int64_t>(std::llround((v0 + dv * first) * kOne));
    const auto dU = static_cast<std::int64_t>(std::llround(du * kOne)),
               dV = static_cast<std::int64_t>(std::llround(dv * kOne));
    std::uint32_t* line = row(py);
    for (int i = first; i < last; ++i, U += dU, V += dV) {
      const auto iu = static_cast<int>(U >> 16), iv = static_cast<int>(V >> 16);
      // The run's ends are computed in floating point: a pixel at its very edge is checked here.
      if (static_cast<unsigned>(iu) >= static_cast<unsigned>(w - 1) ||
          static_cast<unsigned>(iv) >= static_cast<unsigned>(h - 1))
        continue;
      const std::uint32_t* p = pixels + static_cast<std::ptrdiff_t>(iv) * pitch + iu;
      // A clear corner of the image costs nothing.
      if (((p[0] | p[1] | p[pitch] | p[pitch + 1]) >> 24) == 0) continue;
      const auto fu = static_cast<std::uint32_t>((U >> 8) & 0xFF), fv = static_cast<std::uint32_t>((V >> 8) & 0xFF);
      std::uint32_t& d = line[area.x + i];
      d = filteredOver<8, Tinted>(p, pitch, fu, fv, a8, d, colour);
    }
  }
}

}  // namespace

void blendImage(SDL_Surface* out, const SDL_Rect& clip, const Image& image, const RectF& dst, double degrees,
                Color8 tint) {
  if (tint.r == 255 && tint.g == 255 && tint.b == 255)
    blendImageTinted<false>(out, clip, image, dst, degrees, tint);
  else
    blendImageTinted<true>(out, clip, image, dst, degrees, tint);
}

}  // namespace plat::soft
