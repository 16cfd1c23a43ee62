#include "platform/sdl/SdlSoftDraw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

// c0 toward c1 by f (0..256), all four bytes.
inline std::uint32_t lerp(std::uint32_t c0, std::uint32_t c1, std::uint32_t f) {
  const std::uint32_t rb = (((c0 & 0xFF00FFu) * (256 - f) + (c1 & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
  const std::uint32_t ag = (((c0 >> 8) & 0xFF00FFu) * (256 - f) + ((c1 >> 8) & 0xFF00FFu) * f) & 0xFF00FF00u;
  return rb | ag;
}
#endif

// The 2 x 2 texels at p (row below at p + pitch) filtered at fractions fu, fv (0..255), its alpha
// scaled by a8, put over the opaque pixel d.
#if defined(__SSE2__)
inline std::uint32_t filteredOver(const std::uint32_t* p, int pitch, std::uint32_t fu, std::uint32_t fv, std::uint32_t a8,
                                  std::uint32_t d) {
  // Four channels a texel in 16-bit lanes: the weights (0..256) times a channel stay under 2^16.
  const __m128i zero = _mm_setzero_si128();
  const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
  const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + pitch)), zero);
  const __m128i column = _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(256 - fv))),
                    _mm_mullo_epi16(bottom, _mm_set1_epi16(static_cast<short>(fv)))),
      8);
  const __m128i texel = _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(column, _mm_set1_epi16(static_cast<short>(256 - fu))),
                    _mm_mullo_epi16(_mm_srli_si128(column, 8), _mm_set1_epi16(static_cast<short>(fu)))),
      8);
  const auto alpha = static_cast<std::uint32_t>(_mm_extract_epi16(texel, 3));
  const std::uint32_t scaled = alpha * a8 + 128;
  const std::uint32_t cover = to256((scaled + (scaled >> 8)) >> 8);
  if (cover == 0) return d;
  const __m128i under = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(d)), zero);
  const __m128i mixed = _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(texel, _mm_set1_epi16(static_cast<short>(cover))),
                    _mm_mullo_epi16(under, _mm_set1_epi16(static_cast<short>(256 - cover)))),
      8);
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, zero))) | 0xFF000000u;
}
#else
inline std::uint32_t filteredOver(const std::uint32_t* p, int pitch, std::uint32_t fu, std::uint32_t fv, std::uint32_t a8,
                                  std::uint32_t d) {
  const std::uint32_t s = lerp(lerp(p[0], p[1], fu), lerp(p[pitch], p[pitch + 1], fu), fv);
  const std::uint32_t scaled = (s >> 24) * a8 + 128;
  const std::uint32_t cover = to256((scaled + (scaled >> 8)) >> 8);
  return cover == 0 ? d : over(s, d, cover);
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
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch);
    for (int x = area.x; x < area.x + area.w; ++x) {
      const std::uint32_t d = row[x];
      row[x] = 0xFF000000u | ((((d & 0xFF00FFu) * keep + rb) >> 8) & 0xFF00FFu) | ((((d & 0x00FF00u) * keep + g) >> 8) & 0x00FF00u);
    }
  }
}

void blendTurned(SDL_Surface* out, const SDL_Rect& clip, const std::uint32_t* pixels, int w, int h, int pitch, float x,
                 float y, double degrees, std::uint8_t alpha) {
  if (w < 2 || h < 2 || alpha == 0) return;
  const double t = degrees * std::numbers::pi / 180;
  const double cs = std::cos(t), sn = std::sin(t);
  const double cx = x + w * 0.5, cy = y + h * 0.5;
  // The turned rectangle's bounding box, a pixel wider for the filter.
  const double ex = 0.5 * (std::fabs(cs) * w + std::fabs(sn) * h) + 1, ey = 0.5 * (std::fabs(sn) * w + std::fabs(cs) * h) + 1;
  const SDL_Rect box{static_cast<int>(std::floor(cx - ex)), static_cast<int>(std::floor(cy - ey)),
                     static_cast<int>(std::ceil(2 * ex)) + 1, static_cast<int>(std::ceil(2 * ey)) + 1};
  const SDL_Rect area = cut(cut(box, clip), SDL_Rect{0, 0, out->w, out->h});
  if (area.w <= 0 || area.h <= 0) return;
  const std::uint32_t a8 = alpha;
  // A screen pixel's centre p maps back to image coordinates s = R(-t)(p - c) + (w/2, h/2); a
  // sample sits at s - 0.5 from the texel centres. 16.16 fixed point along each row.
  const double du = cs, dv = -sn;
  constexpr double kOne = 65536.0;
  for (int py = area.y; py < area.y + area.h; ++py) {
    const double ry = py + 0.5 - cy;
    const double rx0 = area.x + 0.5 - cx;
    const double u0 = cs * rx0 + sn * ry + w * 0.5 - 0.5;
    const double v0 = -sn * rx0 + cs * ry + h * 0.5 - 0.5;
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
    const auto dU = static_cast<std::int64_t>(std::llround(du * kOne)), dV = static_cast<std::int64_t>(std::llround(dv * kOne));
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) + static_cast<std::ptrdiff_t>(py) * out->pitch);
    for (int i = first; i < last; ++i, U += dU, V += dV) {
      const auto iu = static_cast<int>(U >> 16), iv = static_cast<int>(V >> 16);
      // The run's ends are computed in floating point: a pixel at its very edge is checked here.
      if (static_cast<unsigned>(iu) >= static_cast<unsigned>(w - 1) || static_cast<unsigned>(iv) >= static_cast<unsigned>(h - 1)) continue;
      const std::uint32_t* p = pixels + static_cast<std::ptrdiff_t>(iv) * pitch + iu;
      // A clear corner of the image costs nothing.
      if (((p[0] | p[1] | p[pitch] | p[pitch + 1]) >> 24) == 0) continue;
      const auto fu = static_cast<std::uint32_t>((U >> 8) & 0xFF), fv = static_cast<std::uint32_t>((V >> 8) & 0xFF);
      std::uint32_t& d = row[area.x + i];
      d = filteredOver(p, pitch, fu, fv, a8, d);
    }
  }
}

}  // namespace plat::soft
