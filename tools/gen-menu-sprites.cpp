// Draws the menu sprites (logo, buttons, pack card, level buttons, lock, stars, icons, background)
// from signed distances, antialiased, into assets/Sprites/ui. Rerunning writes the same bytes
// (the PNG writer names every setting); a test compares a fresh run with the shipped files.
//
//   pellway-gen-menu-sprites [output-folder]     (default: the source tree's assets/Sprites/ui)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/Renderer.h"

namespace {

// --- palette (see the art direction) ---
struct Rgb {
  // Channels run from 0 to 1 and are not multiplied by alpha; blend does that when it paints.
  float r, g, b;
};
constexpr Rgb hex(std::uint32_t v) {
  return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f};
}
// The teal and slate sets are passed together to the button painters: the Top shade begins the
// face's gradient, the plain one ends it, and the Dark one shows as the lower edge.
constexpr Rgb kTeal = hex(0x2A9D8F), kTealTop = hex(0x36B3A4), kTealDark = hex(0x1F6F66);
constexpr Rgb kSlate = hex(0x3D5A73), kSlateTop = hex(0x4A6A85), kSlateDark = hex(0x2E465B);
constexpr Rgb kPanel = hex(0x2C4257);
constexpr Rgb kCream = hex(0xF3E9D2), kCreamEdge = hex(0xDCCFB3);
constexpr Rgb kGold = hex(0xF9C74F), kGoldEdge = hex(0xE0A526), kStarEmpty = hex(0x44617A);
// Dark enough that an empty star still reads on the slate cards.
constexpr Rgb kStarEmptyEdge = hex(0x22323F);
constexpr Rgb kWhite = hex(0xFFFFFF), kPearl = hex(0xF8F9FA), kPearlShade = hex(0xC9CED6);
constexpr Rgb kGreen = hex(0x7BC96F), kCoral = hex(0xE76F51);
constexpr Rgb kNavyTop = hex(0x22364A), kNavyBottom = hex(0x15202C), kShadow = hex(0x0B131B);

// t is not limited here, so a value outside 0 to 1 runs past the two colours. Callers clamp it or
// derive it from a range that cannot leave 0 to 1.
Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// --- signed distances (negative inside), in pixels ---
float sdCircle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
// hw and hh are the full half sizes, rounding included. The box is shrunk by r, measured, and
// grown again by the final "- r". With hw 10 and r 4, a point 12 to the right of the centre has qx
// = 6 and, level with the centre of a tall box, a negative qy: hypot(6, 0) - 4 = 2 pixels outside.
float sdRoundBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
  const float qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
}
// The two ends must differ, since equal ends turn the projection into 0 / 0.
float sdSegment(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
  const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  // h is how far along the segment the nearest point lies. Clamping it to 0..1 makes points beyond
  // an end measure to that end, which gives the stroke its round caps.
  const float h = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - dx * h, py - dy * h) - halfWidth;
}
// Convex or concave polygon, even-odd rule for the sign.
float sdPolygon(float x, float y, const std::vector<std::pair<float, float>>& v) {
  float d = 1e9f;
  bool inside = false;
  // j trails i by one corner and starts at the last, so the closing edge is measured too and the
  // list need not repeat its first corner.
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const float ex = v[j].first - v[i].first, ey = v[j].second - v[i].second;
    const float wx = x - v[i].first, wy = y - v[i].second;
    const float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    d = std::min(d, std::hypot(wx - ex * h, wy - ey * h));
    // Counts edges crossed by a ray running towards +x. Using > on both ends counts a corner
    // shared by two edges consistently, and a horizontal edge never passes the first test, so the
    // division that follows cannot be by zero.
    if (((v[i].second > y) != (v[j].second > y)) &&
        (x < (v[j].first - v[i].first) * (y - v[i].second) / (v[j].second - v[i].second) + v[i].first))
      inside = !inside;
  }
  return inside ? -d : d;
}
// Arc of a ring: centre, radius, half thickness, angles in degrees (0 = +x, counter-clockwise on
// screen, y down so we flip), with round ends.
float sdArc(float x, float y, float cx, float cy, float r, float halfWidth, float a0, float a1) {
  const float px = x - cx, py = cy - y;  // y up
  float ang = std::atan2(py, px) * 180.0f / 3.14159265f;
  auto inRange = [&](float a) {
    // Turns the angle by whole circles until it lies between a0 and a0 + 360, so an arc may run
    // past 360. For an arc from 120 to 420, an angle of 30 becomes 390 and is inside, while 90
    // becomes 450 and falls in the gap.
    float s = a0, e = a1;
    while (a < s) a += 360;
    while (a > s + 360) a -= 360;
    return a <= e;
  };
  // Within the arc's angles the nearest point of the centre line is straight in or out along the
  // radius.
  if (inRange(ang)) return std::fabs(std::hypot(px, py) - r) - halfWidth;
  // Returns a point on the ring in image coordinates; the sine is subtracted because the angles
  // count with y up while rows count down.
  auto endPoint = [&](float a, float& ex, float& ey) {
    const float rad = a * 3.14159265f / 180.0f;
    ex = cx + std::cos(rad) * r;
    ey = cy - std::sin(rad) * r;
  };
  float ex0, ey0, ex1, ey1;
  endPoint(a0, ex0, ey0);
  endPoint(a1, ex1, ey1);
  // Beyond the arc's angles the nearer end point decides, which makes a round cap of the stroke's
  // half width.
  return std::min(std::hypot(x - ex0, y - ey0), std::hypot(x - ex1, y - ey1)) - halfWidth;
}
// Ten corners alternate between the two radii, 36 degrees apart. Even ones are the points and odd
// ones the notches, and rInner sets how deep the notches cut.
float star(float x, float y, float cx, float cy, float rOuter, float rInner) {
  std::vector<std::pair<float, float>> v;
  for (int i = 0; i < 10; ++i) {
    // Here y grows downwards, so -90 degrees puts the first point straight up.
    const float a = (-90.0f + i * 36.0f) * 3.14159265f / 180.0f;
    const float r = (i % 2 == 0) ? rOuter : rInner;
    v.emplace_back(cx + std::cos(a) * r, cy + std::sin(a) * r);
  }
  return sdPolygon(x, y, v);
}

// --- an RGBA float canvas with "over" painting ---
struct Image {
  int w, h;
  // Row by row from the top, four floats per pixel, so pixel (x, y) starts at (y * w + x) * 4.
  std::vector<float> px;  // premultiplied rgba
  // Zeros mean fully transparent, so whatever is not painted stays clear in the PNG. The width is
  // widened before multiplying so that the size is not computed in int.
  Image(int w_, int h_) : w(w_), h(h_), px(static_cast<std::size_t>(w_) * h_ * 4, 0.0f) {}

  // Takes a plain colour and its opacity, and does not check x and y, which must lie inside the
  // image. White at 0.5 over opaque black gives 0.5 in each colour channel and an alpha of 0.5 + 1
  // * 0.5 = 1.
  void blend(int x, int y, Rgb c, float a) {
    if (a <= 0) return;
    float* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
    p[0] = c.r * a + p[0] * (1 - a);
    p[1] = c.g * a + p[1] * (1 - a);
    p[2] = c.b * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
  }
  // Paints where d < 0, with one pixel of antialiasing; colour may vary per pixel.
  void fill(const std::function<float(float, float)>& d, const std::function<Rgb(float, float)>& colour,
            float opacity = 1) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Shapes are sampled at pixel centres, so pixel 0 is measured at 0.5 and a shape centred
        // on w / 2 comes out symmetric.
        const float fx = x + 0.5f, fy = y + 0.5f;
        // The distance serves as coverage: -0.5 or less paints the pixel fully, 0 paints it half,
        // and 0.5 or more leaves it alone. This needs d to be in pixels; a function that stretched
        // distances would blur or harden the edge.
        const float a = std::clamp(0.5f - d(fx, fy), 0.0f, 1.0f) * opacity;
        if (a > 0) blend(x, y, colour(fx, fy), a);
      }
  }
  // Wraps the single colour as a function so that both forms share one painting loop.
  void fill(const std::function<float(float, float)>& d, Rgb c, float opacity = 1) {
    fill(
        d, [c](float, float) { return c; }, opacity);
  }
  // A soft shadow: opacity falls off over blur pixels outside the shape.
  void shadow(const std::function<float(float, float)>& d, float blur, float opacity) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const float dist = d(x + 0.5f, y + 0.5f);
        // Full strength inside the shape, then a linear fall that the next line squares to soften
        // its tail. With blur 16 and opacity 0.4, a pixel 8 outside gets 0.5 * 0.5 * 0.4 = 0.1.
        float a = dist <= 0 ? 1.0f : std::max(0.0f, 1.0f - dist / blur);
        a = a * a * opacity;
        if (a > 0) blend(x, y, kShadow, a);
      }
  }
  // Returns false when the PNG writer does, leaving the caller to report it.
  bool save(const std::string& file) const {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h; ++i) {
      const float a = px[i * 4 + 3];
      for (int k = 0; k < 3; ++k) {
        // PNG stores colour that is not multiplied by alpha, so the alpha is divided out again. A
        // clear pixel has no colour to recover and is written as black instead of dividing by
        // zero.
        const float c = a > 0 ? px[i * 4 + k] / a : 0.0f;
        out[i * 4 + k] = static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255));
      }
      out[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
    }
    return plat::savePng(file, w, h, out.data());
  }
};

using Sd = std::function<float(float, float)>;

// The returned function holds copies of the numbers, so it can be stored, offset or turned after
// this call has ended.
Sd roundBox(float cx, float cy, float hw, float hh, float r) {
  return [=](float x, float y) { return sdRoundBox(x, y, cx, cy, hw, hh, r); };
}
Sd circle(float cx, float cy, float r) {
  return [=](float x, float y) { return sdCircle(x, y, cx, cy, r); };
}
// Moving a shape by (dx, dy) means asking the old shape about the point moved back by as much. A
// positive dy therefore lowers it.
Sd offset(Sd d, float dx, float dy) {
  return [=](float x, float y) { return d(x - dx, y - dy); };
}

// A raised, rounded button face: shadow, darker bottom edge, face with a lighter top, highlight.
void buttonFace(Image& img, Rgb top, Rgb face, Rgb edge, float radius) {
  // Sizes follow the height. For a 220 pixel button the margin is 13.2 and the depth 11, so the
  // face spans 13.2 to 195.8 and the edge below it ends at 206.8, leaving the same 13.2 free at
  // the bottom for the shadow.
  const float m = img.h * 0.06f;  // margin for the shadow
  const float cx = img.w / 2.0f, hw = img.w / 2.0f - m;
  const float depth = img.h * 0.05f;
  const float faceTop = m, faceBottom = img.h - m - depth;
  const float hh = (faceBottom - faceTop) / 2, cy = (faceTop + faceBottom) / 2;
  img.shadow(roundBox(cx, cy + depth + m * 0.35f, hw, hh, radius), m * 0.9f, 0.45f);
  // Same outline as the face but lowered by depth. The face is painted over it next, so what
  // remains visible is the strip along the bottom that makes the button look raised.
  img.fill(roundBox(cx, cy + depth, hw, hh, radius), edge);
  img.fill(roundBox(cx, cy, hw, hh, radius), [&](float, float y) {
    return mix(top, face, std::clamp((y - faceTop) / (faceBottom - faceTop), 0.0f, 1.0f));
  });
  // A faint highlight band along the top.
  img.fill(roundBox(cx, faceTop + hh * 0.28f, hw - radius * 0.5f, hh * 0.16f, hh * 0.16f), kWhite, 0.10f);
}

// Icons are drawn in a 256 box centred at (cx, cy) scaled by s.
void iconSpeaker(Image& img, float cx, float cy, float s, Rgb c) {
  img.fill(roundBox(cx - 52 * s, cy, 22 * s, 26 * s, 6 * s), c);
  img.fill(
      [=](float x, float y) {
        return sdPolygon(x, y,
                         {{cx - 44 * s, cy - 24 * s},
                          {cx + 4 * s, cy - 64 * s},
                          {cx + 4 * s, cy + 64 * s},
                          {cx - 44 * s, cy + 24 * s}});
      },
      c);
}
void iconSoundOn(Image& img, float cx, float cy, float s) {
  // The speaker is moved left to make room for the waves, whose arcs share one centre and are open
  // to the right.
  iconSpeaker(img, cx - 14 * s, cy, s, kWhite);
  img.fill([=](float x, float y) { return sdArc(x, y, cx - 4 * s, cy, 42 * s, 8 * s, -45, 45); }, kWhite);
  img.fill([=](float x, float y) { return sdArc(x, y, cx - 4 * s, cy, 78 * s, 8 * s, -48, 48); }, kWhite);
}
void iconSoundOff(Image& img, float cx, float cy, float s) {
  iconSpeaker(img, cx - 24 * s, cy, s, kWhite);
  // The corners of the cross beside the speaker; the two strokes join opposite corners.
  const float x0 = cx + 30 * s, x1 = cx + 86 * s, y0 = cy - 28 * s, y1 = cy + 28 * s;
  img.fill([=](float x, float y) { return sdSegment(x, y, x0, y0, x1, y1, 9 * s); }, kWhite);
  img.fill([=](float x, float y) { return sdSegment(x, y, x0, y1, x1, y0, 9 * s); }, kWhite);
}
void iconStar(Image& img, float cx, float cy, float s, Rgb c) {
  // The offset rounds the points a little.
  img.fill([=](float x, float y) { return star(x, y, cx, cy + 6 * s, 82 * s, 36 * s) + 6 * s; }, c);
}
void iconShield(Image& img, float cx, float cy, float s) {
  std::vector<std::pair<float, float>> v = {{cx - 62 * s, cy - 66 * s}, {cx, cy - 86 * s}, {cx + 62 * s, cy - 66 * s},
                                            {cx + 58 * s, cy + 6 * s},  {cx, cy + 84 * s}, {cx - 58 * s, cy + 6 * s}};
  // Subtracting from the distance grows the polygon by 6 * s and rounds its outer corners. The
  // corners in v therefore lie inside the finished outline.
  img.fill([=](float x, float y) { return sdPolygon(x, y, v) - 6 * s; }, kWhite);
  // A check mark cut in teal.
  img.fill([=](float x, float y) { return sdSegment(x, y, cx - 28 * s, cy - 2 * s, cx - 6 * s, cy + 22 * s, 9 * s); },
           kTealDark);
  // Starts where the short stroke ended, so the round caps merge into a clean corner.
  img.fill([=](float x, float y) { return sdSegment(x, y, cx - 6 * s, cy + 22 * s, cx + 32 * s, cy - 28 * s, 9 * s); },
           kTealDark);
}
// Three linked dots, the sign players know for passing something on.
void iconShare(Image& img, float cx, float cy, float s) {
  const float ax = cx + 40 * s, ay = cy - 50 * s, bx = cx - 44 * s, by = cy, dx = cx + 40 * s, dy = cy + 50 * s;
  img.fill([=](float x, float y) { return sdSegment(x, y, ax, ay, bx, by, 8 * s); }, kWhite);
  img.fill([=](float x, float y) { return sdSegment(x, y, bx, by, dx, dy, 8 * s); }, kWhite);
  // The dots come last so that they cover the ends of the lines.
  for (const std::pair<float, float>& p : {std::pair{ax, ay}, std::pair{bx, by}, std::pair{dx, dy}})
    img.fill([=](float x, float y) { return sdCircle(x, y, p.first, p.second, 24 * s); }, kWhite);
}
// The privacy pop-up's picture: a shield on a teal disc, its check mark written towards the
// reader's end of the line (mirrored for right-to-left readers).
Image consentBadge(bool mirrored) {
  Image img(320, 320);
  const float c = 160;
  img.shadow(circle(c, c + 10, 140), 16, 0.4f);
  img.fill(circle(c, c + 4, 140), kTealDark);
  img.fill(circle(c, c, 140), [&](float, float y) { return mix(kTealTop, kTeal, std::clamp(y / 320.0f, 0.0f, 1.0f)); });
  // The shield gets a clear canvas of its own so that its finished pixels can be mirrored without
  // touching the disc and its shadow.
  Image shield(320, 320);
  iconShield(shield, c, c + 4, 1.25f);
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 320; ++x) {
      // Column 0 reads column 319 and so on. The shield is centred on 160, the middle of the
      // canvas, so its outline stays in place and just the check mark changes sides.
      const int sx = mirrored ? 319 - x : x;
      const float* p = &shield.px[(static_cast<std::size_t>(y) * 320 + sx) * 4];
      // The stored colours already carry their alpha and blend multiplies by it again, so it is
      // divided out first; otherwise the soft rim of the shield would darken.
      if (p[3] > 0) img.blend(x, y, {p[0] / p[3], p[1] / p[3], p[2] / p[3]}, p[3]);
    }
  return img;
}
void iconPower(Image& img, float cx, float cy, float s) {
  // Running 300 degrees from 120 to 420 leaves a gap of 60 degrees at the top, where the upright
  // stroke goes.
  img.fill([=](float x, float y) { return sdArc(x, y, cx, cy + 6 * s, 62 * s, 11 * s, 120, 420); }, kWhite);
  img.fill([=](float x, float y) { return sdSegment(x, y, cx, cy - 78 * s, cx, cy - 8 * s, 11 * s); }, kWhite);
}
// The chevron points left, or right (flip) for right-to-left readers, whose "back" lies that way.
void iconBack(Image& img, float cx, float cy, float s, bool flip = false) {
  // Every horizontal offset is multiplied by k, so -1 mirrors the chevron about cx.
  const float k = flip ? -1.0f : 1.0f;
  img.fill([=](float x, float y) { return sdSegment(x, y, cx + k * 18 * s, cy - 52 * s, cx - k * 34 * s, cy, 14 * s); },
           kWhite);
  img.fill([=](float x, float y) { return sdSegment(x, y, cx - k * 34 * s, cy, cx + k * 18 * s, cy + 52 * s, 14 * s); },
           kWhite);
}
void iconPlay(Image& img, float cx, float cy, float s) {
  std::vector<std::pair<float, float>> v = {{cx - 30 * s, cy - 52 * s}, {cx + 54 * s, cy}, {cx - 30 * s, cy + 52 * s}};
  // Grows the triangle by 8 * s, which rounds its three corners.
  img.fill([=](float x, float y) { return sdPolygon(x, y, v) - 8 * s; }, kWhite);
}
// A cross for the ad card's close button.
void iconClose(Image& img, float cx, float cy, float s) {
  img.fill(
      [=](float x, float y) { return sdSegment(x, y, cx - 40 * s, cy - 40 * s, cx + 40 * s, cy + 40 * s, 12 * s); },
      kWhite);
  img.fill(
      [=](float x, float y) { return sdSegment(x, y, cx - 40 * s, cy + 40 * s, cx + 40 * s, cy - 40 * s, 12 * s); },
      kWhite);
}
void iconLock(Image& img, float cx, float cy, float s, Rgb body, Rgb shackle) {
  // Angles 0 to 180 are the upper half of the ring, since they count with y up.
  img.fill([=](float x, float y) { return sdArc(x, y, cx, cy - 14 * s, 36 * s, 11 * s, 0, 180); }, shackle);
  img.fill([=](float x, float y) { return sdSegment(x, y, cx - 36 * s, cy - 14 * s, cx - 36 * s, cy + 4 * s, 11 * s); },
           shackle);
  img.fill([=](float x, float y) { return sdSegment(x, y, cx + 36 * s, cy - 14 * s, cx + 36 * s, cy + 4 * s, 11 * s); },
           shackle);
  // The body's top is at cy - 4 * s and the shackle's legs reach below it, so painting the body
  // afterwards hides their ends.
  img.fill(roundBox(cx, cy + 40 * s, 58 * s, 44 * s, 12 * s), body);
  img.fill(circle(cx, cy + 34 * s, 10 * s), kSlateDark);
  img.fill(roundBox(cx, cy + 52 * s, 5 * s, 14 * s, 4 * s), kSlateDark);
}

// --- sprites ---

Image roundButton(Rgb top, Rgb face, Rgb edge) {
  Image img(256, 256);
  // The edge's centre lands at 136 and the face's at 124, so a crescent up to 12 pixels deep shows
  // below the face. The face spans rows 20 to 228, which is where the gradient's 20 and 208 come
  // from.
  const float cx = 128, r = 104, depth = 12;
  img.shadow(circle(cx, 128 + depth + 6, r), 18, 0.45f);
  img.fill(circle(cx, 128 + depth - 4, r), edge);
  img.fill(circle(cx, 124, r),
           [&](float, float y) { return mix(top, face, std::clamp((y - 20) / 208.0f, 0.0f, 1.0f)); });
  img.fill(roundBox(cx, 58, 56, 14, 14), kWhite, 0.10f);
  return img;
}

Image starSprite(bool earned, int size) {
  Image img(size, size);
  // Measures are given for a 256 pixel star and scaled, so at 128 each one halves.
  const float s = size / 256.0f, c = size / 2.0f;
  const Rgb fill = earned ? kGold : kStarEmpty, edge = earned ? kGoldEdge : kStarEmptyEdge;
  if (earned)
    img.shadow([=](float x, float y) { return star(x, y, c, c + 10 * s, 110 * s, 50 * s) + 8 * s; }, 14 * s, 0.35f);
  img.fill([=](float x, float y) { return star(x, y, c, c + 8 * s, 112 * s, 50 * s) + 6 * s; }, edge);
  // Smaller than the star beneath it but with the same centre, so the edge colour stays visible as
  // a rim all round.
  img.fill([=](float x, float y) { return star(x, y, c, c + 8 * s, 96 * s, 43 * s) + 6 * s; }, fill);
  if (earned)
    img.fill([=](float x, float y) { return star(x, y, c - 6 * s, c - 4 * s, 50 * s, 22 * s) + 4 * s; }, kWhite, 0.28f);
  return img;
}

// The pipe emblem: three tiles side by side, a teal channel from the green start socket (with the
// ball) through a straight tile to the coral finish. mirrored draws it flowing right to left.
Image logo(bool mirrored) {
  const int W = 960, H = 400;
  Image img(W, H);
  // Three tiles and two gaps take 820 of the 960 pixels, so x0 is 70 and the tile centres fall at
  // 200, 480 and 760.
  const float tile = 260, gap = 20, radius = tile * 0.14f;
  const float cy = H / 2.0f - 10, total = 3 * tile + 2 * gap, x0 = (W - total) / 2;
  // Half the channel's width, 44.2 pixels, because sdSegment takes a half width.
  const float pw = tile * 0.34f / 2;
  for (int i = 0; i < 3; ++i) {
    const float cx = x0 + tile / 2 + i * (tile + gap);
    // The outer tiles lean a little, as if just slid into place.
    const float turn = (i - 1) * 3.0f * 3.14159265f / 180.0f;
    // Turns a shape about this tile's centre by turning the sampled point the opposite way.
    // Distances are unchanged, so the antialiasing stays one pixel wide. The left tile gets -3
    // degrees, the middle one 0 and the right one 3.
    auto rot = [=](Sd d) {
      return [=](float x, float y) {
        const float dx = x - cx, dy = y - cy, c = std::cos(turn), s = std::sin(turn);
        return d(cx + dx * c + dy * s, cy - dx * s + dy * c);
      };
    };
    const Sd box = roundBox(cx, cy, tile / 2, tile / 2, radius);
    // The offset is applied inside the turn, so the shadow and the lower edge drop along the
    // tile's own leaning axis.
    img.shadow(rot(offset(box, 0, 16)), 26, 0.5f);
    img.fill(rot(offset(box, 0, 8)), kCreamEdge);
    img.fill(rot(box), kCream);
    img.fill(rot(roundBox(cx, cy - tile * 0.36f, tile / 2 - radius, tile * 0.05f, tile * 0.05f)), kWhite, 0.3f);
    // Start: socket in the middle, channel to the inner edge; finish the same the other way.
    const bool startTile = mirrored ? i == 2 : i == 0;
    const bool finishTile = mirrored ? i == 0 : i == 2;
    // On the middle tile the channel crosses from side to side; on the end tiles both values are
    // just the centre, and a and b below use inner instead.
    const float from = startTile || finishTile ? cx : cx - tile / 2 - 20;
    const float to = startTile || finishTile ? cx : cx + tile / 2 + 20;
    // Which side faces the middle depends on the tile's position and not on its role, so it holds
    // for the mirrored logo too. The 20 extra pixels carry the channel's round cap past the tile.
    const float inner = (i == 0) ? cx + tile / 2 + 20 : cx - tile / 2 - 20;
    const float a = (startTile || finishTile) ? cx : from, b = (startTile || finishTile) ? inner : to;
    // The larger of two distances is the overlap of the two shapes. The channel is thus cut off at
    // the tile's edge, flat and at full width.
    const Sd channel = [=](float x, float y) { return std::max(sdSegment(x, y, a, cy, b, cy, pw), box(x, y)); };
    // Seven pixels wider on each side and painted first, so it remains as a dark border along the
    // channel.
    const Sd outline = [=](float x, float y) { return std::max(sdSegment(x, y, a, cy, b, cy, pw + 7), box(x, y)); };
    img.fill(rot(outline), kTealDark);
    img.fill(rot(channel), kTeal);
    if (startTile) {
      img.fill(rot(circle(cx, cy, tile * 0.27f)), kGreen);
      img.fill(rot(circle(cx, cy, tile * 0.20f)), kTealDark);
      // The ball's radius is 58.5 pixels against 70.2 for the green disc, so a green ring stays
      // visible around it.
      const float br = tile * 0.45f / 2;
      img.shadow(circle(cx + 4, cy + 8, br), 10, 0.35f);
      img.fill(circle(cx, cy, br), [=](float x, float y) {
        // Shading is measured from a point up and to the left of the ball's centre, so the far
        // lower right becomes darkest.
        const float d = std::hypot(x - (cx - br * 0.35f), y - (cy - br * 0.35f)) / (br * 1.6f);
        return mix(kPearl, kPearlShade, std::clamp(d, 0.0f, 1.0f));
      });
      img.fill(circle(cx - br * 0.35f, cy - br * 0.38f, br * 0.22f), kWhite, 0.9f);
    } else if (finishTile) {
      // Discs are painted from largest to smallest, each covering the middle of the last, which
      // leaves the rings of a target.
      img.fill(rot(circle(cx, cy, tile * 0.27f)), kCoral);
      img.fill(rot(circle(cx, cy, tile * 0.19f)), kCream);
      img.fill(rot(circle(cx, cy, tile * 0.12f)), kCoral);
      img.fill(rot(circle(cx, cy, tile * 0.05f)), kCream);
    } else {
      // A light running along the channel.
      img.fill(rot(roundBox(cx, cy - pw * 0.45f, tile / 2, pw * 0.16f, pw * 0.16f)), kWhite, 0.18f);
    }
  }
  return img;
}

Image background() {
  Image img(16, 512);
  // Colour changes by row alone, so a strip 16 pixels wide is enough. Dividing by h - 1 makes the
  // last row, 511, exactly the bottom colour.
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) img.blend(x, y, mix(kNavyTop, kNavyBottom, y / float(img.h - 1)), 1);
  return img;
}

// A panel for pack cards and headers: dark slate with a soft inner shadow and rounded corners.
Image card(int w, int h) {
  Image img(w, h);
  // The margin keeps room for the shadow inside the image. The face runs from m to h - m, and its
  // gradient uses the same two limits, so they must change together.
  const float m = 14, r = 36;
  img.shadow(roundBox(w / 2.0f, h / 2.0f + 8, w / 2.0f - m, h / 2.0f - m, r), 16, 0.5f);
  img.fill(roundBox(w / 2.0f, h / 2.0f + 4, w / 2.0f - m, h / 2.0f - m, r), kSlateDark);
  img.fill(roundBox(w / 2.0f, h / 2.0f, w / 2.0f - m, h / 2.0f - m, r),
           [&](float, float y) { return mix(kSlateTop, kPanel, std::clamp((y - m) / (h - 2 * m), 0.0f, 1.0f)); });
  img.fill(roundBox(w / 2.0f, m + 18, w / 2.0f - m - r, 6, 6), kWhite, 0.08f);
  return img;
}

// Collects the target folder and the number of failed writes, so that one bad file does not stop
// the others and main can still report failure at the end.
struct Output {
  std::string dir;
  int failures = 0;
  void save(const Image& img, const std::string& name) {
    const std::string file = dir + "/" + name + ".png";
    if (!img.save(file)) {
      std::fprintf(stderr, "could not write %s\n", file.c_str());
      ++failures;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
#ifdef PELLWAY_SOURCE_ASSETS
  std::string dir = std::string(PELLWAY_SOURCE_ASSETS) + "/Sprites/ui";
#else
  // Without the build's asset path the default is relative to the folder the tool is started from.
  std::string dir = "assets/Sprites/ui";
#endif
  CLI::App app("Draws the menu sprites from signed distances into a folder; rerunning writes the same pixels.",
               "pellway-gen-menu-sprites");
  // The option writes into dir itself, so the default above stands when no folder is given. Output
  // copies dir and must therefore be made after the command line is read.
  app.add_option("folder", dir, "where they go (default the source tree's assets/Sprites/ui)")->type_name("FOLDER");
  if (auto status = readCommandLine(app, argc, argv)) return *status;
  std::error_code ec;
  // This form reports through ec instead of throwing. ec is not looked at; the exit status rests
  // on the saves that follow.
  std::filesystem::create_directories(dir, ec);
  Output out{dir};

  out.save(background(), "background");
  out.save(logo(false), "logo");
  out.save(logo(true), "logo_rtl");

  // The wide play button and the smaller wide buttons of pop-ups share one look.
  {
    Image img(720, 220);
    buttonFace(img, kTealTop, kTeal, kTealDark, 70);
    out.save(img, "button_wide");
  }
  {
    Image img(720, 220);
    buttonFace(img, kSlateTop, kSlate, kSlateDark, 70);
    out.save(img, "button_wide_secondary");
  }
  {
    Image img = roundButton(kTealTop, kTeal, kTealDark);
    // 124 is the centre of the button's face, not of the 256 pixel canvas, so the icon sits in the
    // middle of what looks pressable.
    iconSoundOn(img, 128, 124, 0.78f);
    out.save(img, "sound_on");
  }
  {
    Image img = roundButton(kSlateTop, kSlate, kSlateDark);
    iconSoundOff(img, 128, 124, 0.78f);
    out.save(img, "sound_off");
  }
  {
    Image img = roundButton(kTealTop, kTeal, kTealDark);
    // iconStar lowers its star by 6 * s, here about 4 pixels, so 120 brings it to the face's
    // centre at about 124.
    iconStar(img, 128, 120, 0.72f, kWhite);
    out.save(img, "rate");
  }
  {
    Image img = roundButton(kSlateTop, kSlate, kSlateDark);
    iconShield(img, 128, 124, 0.72f);
    out.save(img, "privacy");
  }
  {
    Image img = roundButton(kSlateTop, kSlate, kSlateDark);
    iconPower(img, 128, 126, 0.74f);
    out.save(img, "quit");
  }
  {
    Image img = roundButton(kSlateTop, kSlate, kSlateDark);
    iconBack(img, 122, 124, 0.82f);
    out.save(img, "back");
  }
  {
    Image img = roundButton(kSlateTop, kSlate, kSlateDark);
    // 122 and 134 lie equally far from the middle at 128, so with the flip this chevron is the
    // exact mirror image of the other one.
    iconBack(img, 134, 124, 0.82f, true);
    out.save(img, "back_rtl");
  }
  {
    Image img(256, 256);
    // Drawn on a clear canvas without a button behind it, so it can be laid over another picture.
    iconPlay(img, 128, 128, 1.0f);
    out.save(img, "play_icon");
  }
  // Level buttons: open (teal) and locked (slate with a lock), square with rounded corners.
  {
    Image img(256, 256);
    buttonFace(img, kTealTop, kTeal, kTealDark, 44);
    out.save(img, "level_open");
  }
  {
    Image img(256, 256);
    buttonFace(img, kSlateTop, kSlate, kSlateDark, 44);
    // At this height and scale the lock spans roughly rows 49 to 151, in the upper part of the
    // face.
    iconLock(img, 128, 92, 0.7f, kCream, kCreamEdge);
    out.save(img, "level_locked");
  }
  {
    Image img(256, 256);
    iconLock(img, 128, 108, 1.1f, kCream, kCreamEdge);
    out.save(img, "lock");
  }
  {
    Image img = roundButton(kTealTop, kTeal, kTealDark);
    iconShare(img, 124, 124, 0.8f);
    out.save(img, "share");
  }
  // One picture per language table of the privacy pop-up, as its translated image expects.
  for (const char* tag : {"", "_ro", "_de", "_fr", "_es", "_pt", "_tr", "_ru", "_cn_tr", "_zh_cn", "_ja", "_kr", "_it",
                          "_nl", "_no", "_ar"})
    out.save(consentBadge(std::string(tag) == "_ar"), std::string("consent_badge") + tag);
  out.save(starSprite(true, 128), "star");
  out.save(starSprite(false, 128), "star_empty");
  out.save(card(960, 220), "pack_card");
  out.save(card(1000, 300), "panel");

  // The ad card's close button, and the gold coin that carries counts (hints left, seconds left).
  {
    Image img = roundButton(kSlateTop, kSlate, kSlateDark);
    iconClose(img, 128, 124, 0.9f);
    out.save(img, "ad_close");
  }
  {
    Image img(128, 128);
    img.shadow(circle(64, 68, 52), 10, 0.4f);
    img.fill(circle(64, 66, 54), kGoldEdge);
    // The gradient goes from white at row 12, the top of this disc, to gold at row 52. The smaller
    // disc painted next leaves a 4 pixel ring of it, so the coin's rim shines at the top and fades
    // downwards.
    img.fill(circle(64, 62, 50),
             [&](float, float y) { return mix(kWhite, kGold, std::clamp((y - 12) / 40.0f, 0.0f, 1.0f)); });
    img.fill(circle(64, 62, 46), kGold);
    out.save(img, "badge");
  }

  // A single failed sprite makes the run fail, though the others have been attempted and their
  // files stay in place.
  if (out.failures) return 1;
  std::printf("menu sprites written to %s\n", dir.c_str());
  return 0;
}
