// Draws every puzzle and board-button sprite from code into assets/Sprites/: shapes are signed
// distance functions in the image's unit square (y up, like tile units), covered with one pixel of
// anti-aliasing and composited back to front. Same input, same bytes (the PNG
// writer names every setting, and a test compares a fresh run with the shipped files): rerun it
// after any change.
//
//   pellway-gen-sprites [output-folder]      (default: the source tree's assets/Sprites)
//
// Sizes as the scenes should use them (world units at sprite size 1 x 1 unless noted):
//   tile_* and the pipe/booster drawings fill one cell; the pipe drawings are light grey and are
//   tinted teal by the tile templates, so the solution overlay can tint them red instead.
//   ball: the pearl fills 90 % of its image, so size 0.5 gives a ball 45 % of a cell wide.
//   board_backdrop: one rounded unit square, scaled N x N under the board.
//   hand: the fingertip (the pointing hotspot) is at (0.5, 0.95) of the image.
//   btn_*: round buttons whose face fills 88 % of the image; star_*: the star fills ~90 %.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/Renderer.h"

namespace {

// ---------- small geometry ----------

struct V2 {
  float x = 0, y = 0;
};
V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
V2 operator*(V2 a, float s) { return {a.x * s, a.y * s}; }
float dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
float len(V2 a) { return std::sqrt(dot(a, a)); }
float clampf(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
float smoothstep(float e0, float e1, float x) {
  const float t = clampf((x - e0) / (e1 - e0), 0, 1);
  return t * t * (3 - 2 * t);
}
V2 rotate(V2 p, float degrees, V2 pivot = {0.5f, 0.5f}) {
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const V2 d = p - pivot;
  return {pivot.x + d.x * std::cos(r) - d.y * std::sin(r), pivot.y + d.x * std::sin(r) + d.y * std::cos(r)};
}

using Sdf = std::function<float(V2)>;

float sdSegment(V2 p, V2 a, V2 b) {
  const V2 pa = p - a, ba = b - a;
  const float h = clampf(dot(pa, ba) / dot(ba, ba), 0, 1);
  return len(pa - ba * h);
}
float sdCircle(V2 p, V2 c, float r) { return len(p - c) - r; }
float sdBox(V2 p, V2 c, V2 half, float radius) {
  const V2 q{std::abs(p.x - c.x) - half.x + radius, std::abs(p.y - c.y) - half.y + radius};
  const V2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return len(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
float sdPolyline(V2 p, const std::vector<V2>& pts) {
  float d = 1e9f;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) d = std::min(d, sdSegment(p, pts[i], pts[i + 1]));
  return d;
}
float sdPolygon(V2 p, const std::vector<V2>& v) {
  float d = dot(p - v[0], p - v[0]);
  float s = 1;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const V2 e = v[j] - v[i], w = p - v[i];
    const V2 b = w - e * clampf(dot(w, e) / dot(e, e), 0, 1);
    d = std::min(d, dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}
// Smooth union: blends two shapes over k units, for organic joints (the hand).
float smin(float a, float b, float k) {
  const float h = clampf(0.5f + 0.5f * (b - a) / k, 0, 1);
  return b + (a - b) * h - k * h * (1 - h);
}

// Points of an arc about c from angle a0 to a1 (degrees, counter-clockwise positive).
std::vector<V2> arc(V2 c, float r, float a0, float a1, int steps = 48) {
  std::vector<V2> pts;
  for (int i = 0; i <= steps; ++i) {
    const float a = (a0 + (a1 - a0) * float(i) / float(steps)) * std::numbers::pi_v<float> / 180.0f;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

// ---------- colour and the canvas ----------

struct Rgb {
  float r = 1, g = 1, b = 1;
};
constexpr Rgb hex(std::uint32_t v) {
  return {float((v >> 16) & 255) / 255.0f, float((v >> 8) & 255) / 255.0f, float(v & 255) / 255.0f};
}
Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb grey(float v) { return {v, v, v}; }

using Paint = std::function<Rgb(V2)>;
Paint solid(Rgb c) {
  return [c](V2) { return c; };
}
// Top-to-bottom gradient between y0 (colour c0) and y1 (colour c1).
Paint vertical(Rgb top, Rgb bottom, float yTop, float yBottom) {
  return [=](V2 p) { return mix(bottom, top, clampf((p.y - yBottom) / (yTop - yBottom), 0, 1)); };
}

class Canvas {
 public:
  explicit Canvas(int size) : size_(size), px_(std::size_t(size) * std::size_t(size) * 4, 0.0f) {}

  // Covers the inside of sdf (negative distance) with paint; feather 0 is a one-pixel edge,
  // a larger feather (units) a soft edge for glows and shadows.
  void fill(const Sdf& sdf, const Paint& paint, float alpha = 1, float feather = 0) {
    for (int py = 0; py < size_; ++py) {
      for (int px = 0; px < size_; ++px) {
        const V2 p{(float(px) + 0.5f) / float(size_), 1 - (float(py) + 0.5f) / float(size_)};
        const float d = sdf(p);
        float cover = feather > 0 ? 1 - smoothstep(-feather, feather, d) : clampf(0.5f - d * float(size_), 0, 1);
        cover *= alpha;
        if (cover <= 0) continue;
        const Rgb c = paint(p);
        float* o = &px_[(std::size_t(py) * std::size_t(size_) + std::size_t(px)) * 4];
        o[0] = c.r * cover + o[0] * (1 - cover);
        o[1] = c.g * cover + o[1] * (1 - cover);
        o[2] = c.b * cover + o[2] * (1 - cover);
        o[3] = cover + o[3] * (1 - cover);
      }
    }
  }
  // A soft dark shadow of a shape, moved by offset.
  void shadow(const Sdf& sdf, V2 offset, float blur, float alpha) {
    fill([&](V2 p) { return sdf(p - offset); }, solid(grey(0)), alpha, blur);
  }
  // The shape with an outline of the given width around it.
  void outlined(const Sdf& sdf, float width, Rgb outline, const Paint& inside) {
    fill([&](V2 p) { return sdf(p) - width; }, solid(outline));
    fill(sdf, inside);
  }

  bool save(const std::string& file) const {
    std::vector<std::uint8_t> out(px_.size());
    for (std::size_t i = 0; i < px_.size(); i += 4) {
      const float a = px_[i + 3];
      for (int k = 0; k < 3; ++k) {
        const float straight = a > 0 ? px_[i + std::size_t(k)] / a : 0;
        out[i + std::size_t(k)] = std::uint8_t(std::lround(clampf(straight, 0, 1) * 255));
      }
      out[i + 3] = std::uint8_t(std::lround(clampf(a, 0, 1) * 255));
    }
    return plat::savePng(file, size_, size_, out.data());
  }

 private:
  int size_;
  std::vector<float> px_;  // premultiplied RGBA, rows top first
};

// ---------- the palette ----------

constexpr Rgb kCream = hex(0xF3E9D2), kCreamEdge = hex(0xDCCFB3);
constexpr Rgb kSlate = hex(0x9AA7B8), kSlateEdge = hex(0x7D8A9B);
constexpr Rgb kWell = hex(0x243749), kPanel = hex(0x2C4257);
constexpr Rgb kOrangeDark = hex(0xC7743A);
constexpr Rgb kGreen = hex(0x7BC96F), kGreenDark = hex(0x4E9A44);
constexpr Rgb kCoral = hex(0xE76F51), kCoralDark = hex(0xB24A31);
constexpr Rgb kSocket = hex(0x1C2B39);
constexpr Rgb kPearl = hex(0xF8F9FA), kPearlShade = hex(0xC9CED6);
constexpr Rgb kTeal = hex(0x2A9D8F), kTealLight = hex(0x36B3A4), kTealDark = hex(0x1F6F66);
constexpr Rgb kSecondary = hex(0x3D5A73), kSecondaryLight = hex(0x4A6C88), kSecondaryDark = hex(0x2C4257);
constexpr Rgb kGold = hex(0xF9C74F), kGoldEdge = hex(0xE0A526), kStarEmpty = hex(0x44617A);
constexpr Rgb kNavy = hex(0x22364A);

constexpr int kTilePx = 256;

// ---------- tiles ----------

// Tiles leave a thin gap to their neighbours so that sliding pieces read as separate.
constexpr float kTileMargin = 0.035f, kTileRadius = 0.14f, kTileDepth = 0.04f;
const V2 kTileCentre{0.5f, 0.5f};
const V2 kTileHalf{0.5f - kTileMargin, 0.5f - kTileMargin};

float tileBody(V2 p) { return sdBox(p, kTileCentre, kTileHalf, kTileRadius); }
// The top face: the body without its darker bottom edge.
float tileFace(V2 p) {
  return sdBox(p, {0.5f, 0.5f + kTileDepth * 0.5f}, {kTileHalf.x, kTileHalf.y - kTileDepth * 0.5f}, kTileRadius);
}

// A raised rounded square with a darker bottom edge, a gentle top-lit gradient and a faint highlight.
void drawTileBase(Canvas& c, Rgb face, Rgb edge) {
  c.shadow(tileBody, {0, -0.012f}, 0.02f, 0.35f);
  c.fill(tileBody, solid(edge));
  c.fill(tileFace, vertical(mix(face, grey(1), 0.18f), face, 0.96f, 0.3f));
  // Highlight just inside the top edge.
  c.fill([](V2 p) { return std::max(std::abs(tileFace(p) + 0.02f) - 0.006f, -tileFace(p) - 0.045f); }, solid(grey(1)),
         0.35f);
}

void drawBolts(Canvas& c, Rgb base) {
  for (V2 at : {V2{0.15f, 0.16f}, V2{0.85f, 0.16f}, V2{0.15f, 0.88f}, V2{0.85f, 0.88f}}) {
    c.fill([&](V2 p) { return sdCircle(p, at, 0.038f); }, solid(mix(base, grey(0), 0.35f)));
    c.fill(
        [&](V2 p) {
          return sdCircle(p, at + V2{-0.006f, 0.007f}, 0.026f);
        },
        vertical(mix(base, grey(1), 0.55f), mix(base, grey(0), 0.1f), at.y + 0.03f, at.y - 0.03f));
    // The screw slot.
    c.fill(
        [&](V2 p) {
          return sdSegment(p, at + V2{-0.016f, 0.016f}, at + V2{0.016f, -0.016f}) - 0.005f;
        },
        solid(mix(base, grey(0), 0.4f)));
  }
}

// Movable pieces are warm and raised, with grip ridges in their corners: something to take hold of.
void drawMovable(Canvas& c) {
  drawTileBase(c, kCream, kCreamEdge);
  for (V2 at : {V2{0.16f, 0.17f}, V2{0.84f, 0.17f}, V2{0.16f, 0.87f}, V2{0.84f, 0.87f}}) {
    for (float k : {-1.0f, 1.0f}) {
      const V2 o = at + V2{0.022f * k, 0};
      c.fill(
          [&](V2 p) {
            return sdSegment(p, o + V2{0, -0.03f}, o + V2{0, 0.03f}) - 0.008f;
          },
          solid(mix(kCreamEdge, grey(0), 0.12f)));
      c.fill(
          [&](V2 p) {
            return sdSegment(p, o + V2{-0.006f, -0.026f}, o + V2{-0.006f, 0.03f}) - 0.004f;
          },
          solid(grey(1)), 0.6f);
    }
  }
}
// Fixed pieces are cool slate, sunk flush with the board and bolted down at the corners.
void drawFixedBase(Canvas& c, Rgb face, Rgb edge) {
  c.fill(tileBody, solid(edge));
  c.fill(
      [](V2 p) {
        return sdBox(p, kTileCentre, {kTileHalf.x - 0.012f, kTileHalf.y - 0.012f}, kTileRadius - 0.01f);
      },
      vertical(mix(face, grey(0), 0.06f), mix(face, grey(1), 0.1f), 0.96f, 0.04f));
  // A thin dark line inside the top edge and a light one along the bottom: lit from above, sunk in.
  c.fill([](V2 p) { return std::max(std::abs(tileBody(p) + 0.014f) - 0.005f, 0.62f - p.y); }, solid(grey(0)), 0.3f);
  c.fill([](V2 p) { return std::max(std::abs(tileBody(p) + 0.014f) - 0.005f, p.y - 0.38f); }, solid(grey(1)), 0.3f);
}
void drawFixed(Canvas& c) {
  drawFixedBase(c, kSlate, kSlateEdge);
  drawBolts(c, kSlate);
}
// Amber with warning stripes in the corners and a bright lane where the ball is lifted: a booster
// has to be found at a glance on the largest boards.
void drawBoosterStripes(Canvas& c, float alpha) {
  c.fill(
      [](V2 p) {
        const float spacing = 0.16f;
        const float u = std::fmod(p.x + p.y + 4, spacing) - spacing * 0.5f;
        const float stripes = std::abs(u) - spacing * 0.22f;
        // Only outside the pipe's lane, so the stripes frame the climb rather than cross it.
        const float lane = 0.28f - std::abs(p.x - 0.5f);
        return std::max({stripes, tileFace(p) + 0.035f, lane});
      },
      solid(hex(0xFFF1D6)), alpha);
}
void drawBooster(Canvas& c) {
  const Rgb amber = hex(0xF6A43C), amberEdge = hex(0xC7742A);
  drawTileBase(c, amber, amberEdge);
  drawBoosterStripes(c, 0.45f);
  c.fill(
      [](V2 p) {
        return std::max(sdBox(p, {0.5f, 0.5f}, {0.16f, 0.36f}, 0.14f), tileFace(p) + 0.02f);
      },
      solid(hex(0xFFE08A)), 0.6f, 0.07f);
}
void drawBoosterFixed(Canvas& c) {
  // Bolted slate like every fixed piece, with the booster's amber lane down its middle.
  drawFixedBase(c, kSlate, kSlateEdge);
  c.fill([](V2 p) { return std::max(std::abs(p.x - 0.5f) - 0.25f, tileBody(p) + 0.012f); }, solid(hex(0xF6A43C)));
  c.fill(
      [](V2 p) {
        return std::max(sdBox(p, {0.5f, 0.5f}, {0.16f, 0.36f}, 0.14f), tileFace(p) + 0.02f);
      },
      solid(hex(0xFFE08A)), 0.6f, 0.07f);
  drawBolts(c, kSlate);
}
// A stone is not a tile at all: a rough boulder lying in a dark pit, so it never reads as a piece
// of pipe, movable or fixed.
void drawStone(Canvas& c) {
  const Rgb pit = hex(0x2B2F33), rock = hex(0x8E8377), rockLight = hex(0xB9AE9F), rockDark = hex(0x5E554C);
  c.fill(tileBody, solid(pit));
  c.fill([](V2 p) { return std::max(tileBody(p), -(tileBody(p) + 0.05f)); }, solid(grey(0)), 0.3f, 0.03f);
  const std::vector<V2> outline{{0.17f, 0.30f}, {0.27f, 0.16f}, {0.50f, 0.12f}, {0.74f, 0.17f}, {0.86f, 0.33f},
                                {0.87f, 0.58f}, {0.78f, 0.80f}, {0.56f, 0.88f}, {0.32f, 0.84f}, {0.16f, 0.66f}};
  const auto boulder = [outline](V2 p) { return sdPolygon(p, outline) - 0.035f; };
  c.shadow(boulder, {0.01f, -0.03f}, 0.03f, 0.5f);
  c.fill(boulder, solid(rockDark));
  c.fill(
      [&](V2 p) {
        return boulder(p - V2{-0.012f, 0.016f}) + 0.02f;
      },
      [&](V2 p) {
        const float t = clampf(len(p - V2{0.36f, 0.72f}) / 0.75f, 0, 1);
        return mix(rockLight, rock, smoothstep(0.1f, 0.8f, t));
      });
  // Cracks and a couple of pits in the rock.
  const std::vector<std::vector<V2>> cracks{{{0.40f, 0.86f}, {0.46f, 0.70f}, {0.41f, 0.58f}, {0.50f, 0.44f}},
                                            {{0.50f, 0.44f}, {0.66f, 0.38f}, {0.74f, 0.24f}},
                                            {{0.22f, 0.42f}, {0.33f, 0.38f}}};
  for (const auto& crack : cracks) {
    c.fill([&](V2 p) { return std::max(sdPolyline(p, crack) - 0.009f, boulder(p) + 0.02f); }, solid(rockDark), 0.9f);
    c.fill([&](V2 p) { return std::max(sdPolyline(p, crack) - 0.005f, boulder(p) + 0.02f); },
           solid(mix(rockDark, grey(0), 0.4f)));
  }
  for (V2 at : {V2{0.66f, 0.66f}, V2{0.30f, 0.26f}, V2{0.72f, 0.52f}})
    c.fill([&](V2 p) { return sdCircle(p, at, 0.022f); }, solid(rockDark), 0.8f);
}
void drawCrate(Canvas& c) {
  const Rgb wood = hex(0xE8D2A6), woodEdge = hex(0xC9AD7C), grain = hex(0xB8976A);
  drawTileBase(c, wood, woodEdge);
  // Frame, planks and a diagonal brace.
  const auto inner = [](V2 p) { return tileFace(p) + 0.08f; };
  c.fill([&](V2 p) { return std::max(-inner(p), tileFace(p) + 0.055f); }, solid(grain), 0.9f);
  c.fill(
      [&](V2 p) {
        float d = 1e9f;
        for (float y : {0.36f, 0.55f, 0.74f}) d = std::min(d, std::abs(p.y - y) - 0.006f);
        return std::max(d, inner(p));
      },
      solid(grain), 0.6f);
  c.fill(
      [&](V2 p) {
        return std::max(sdSegment(p, {0.18f, 0.22f}, {0.82f, 0.86f}) - 0.028f, inner(p));
      },
      solid(woodEdge));
  c.fill([&](V2 p) { return std::max(sdSegment(p, {0.18f, 0.22f}, {0.82f, 0.86f}) - 0.018f, inner(p)); }, solid(wood));
}
void drawEmptyWell(Canvas& c) {
  c.fill(tileBody, solid(kWell), 0.9f);
  // Soft inner shadow along the top, as if the well were sunk into the board.
  c.fill([](V2 p) { return std::max(tileBody(p), -(tileBody(p) + 0.05f)); }, solid(grey(0)), 0.18f, 0.03f);
}

// Socket radii shared by the start and finish bases and the cap pipes that plug into them.
constexpr float kSocketRadius = 0.235f, kRingRadius = 0.31f;

void drawSocket(Canvas& c, Rgb ring, Rgb ringDark) {
  c.shadow([](V2 p) { return sdCircle(p, kTileCentre, kRingRadius); }, {0, -0.012f}, 0.02f, 0.35f);
  c.fill([](V2 p) { return sdCircle(p, kTileCentre, kRingRadius); }, solid(ringDark));
  c.fill(
      [](V2 p) {
        return sdCircle(p, {0.5f, 0.507f}, kRingRadius - 0.01f);
      },
      vertical(mix(ring, grey(1), 0.25f), ring, 0.8f, 0.25f));
  c.fill([](V2 p) { return sdCircle(p, kTileCentre, kSocketRadius); }, solid(kSocket));
  // The socket's inner shadow, darker at its top edge.
  c.fill(
      [](V2 p) {
        return std::max(sdCircle(p, kTileCentre, kSocketRadius), -sdCircle(p, {0.5f, 0.48f}, kSocketRadius - 0.01f));
      },
      solid(grey(0)), 0.5f);
}
void drawStart(Canvas& c) {
  drawFixed(c);
  drawSocket(c, kGreen, kGreenDark);
  // A soft green glow in the socket: the ball starts here.
  c.fill([](V2 p) { return sdCircle(p, kTileCentre, 0.12f); }, solid(kGreen), 0.35f, 0.1f);
}
void drawFinish(Canvas& c) {
  drawFixed(c);
  drawSocket(c, kCoral, kCoralDark);
  // Target rings inside the socket.
  c.fill([](V2 p) { return std::abs(sdCircle(p, kTileCentre, 0.15f)) - 0.018f; }, solid(kCoral), 0.9f);
  c.fill([](V2 p) { return sdCircle(p, kTileCentre, 0.06f); }, solid(kCoral));
}

// ---------- pipe drawings (light grey, tinted by the template) ----------

// The pipe's centre line for each kind, in tile units. A tube stops at its tile's edge (inside the
// thin gap to the next tile) and ends in a collar there, so two pieces that connect meet collar to
// collar and an opening at the board's border stays on its own tile. Bends turn on a real radius,
// rounded inside and out, close enough to the ball's baked curve that the ball stays in the tube.
constexpr float kPipeWidth = 0.34f, kPipeOutline = 0.028f;
constexpr float kBendRadius = 0.27f;
constexpr float kCollarLength = 0.075f, kCollarOverhang = 0.03f;
// Where the light comes from (upper left), as the offset of the tube's brightest line.
const V2 kLightOffset{-0.035f, 0.045f};

std::vector<V2> bendBottomRight() {
  std::vector<V2> pts{{0.5f, kTileMargin}};
  for (V2 p : arc({0.5f + kBendRadius, 0.5f - kBendRadius}, kBendRadius, 180, 90, 40)) pts.push_back(p);
  pts.push_back({1 - kTileMargin, 0.5f});
  return pts;
}
std::vector<V2> rotated(std::vector<V2> pts, float degrees) {
  for (V2& p : pts) p = rotate(p, degrees);
  return pts;
}

// A collar at the opening on the given side: 0 bottom, 90 right, 180 top, 270 left (the way the
// bottom one turns to reach the others).
float collarShape(V2 p, float degrees) {
  const V2 q = rotate(p, -degrees);
  const float half = kPipeWidth * 0.5f + kCollarOverhang;
  return sdBox(q, {0.5f, kTileMargin + kCollarLength * 0.5f}, {half, kCollarLength * 0.5f}, 0.018f);
}

// A round tube: a soft shadow, a dark rim, a body lit from the upper left and darkening toward its
// far side, a bright crest near the lit edge, then the collars at its openings.
void drawPipe(Canvas& c, const Sdf& centreDistance, const Sdf& clip, const std::vector<float>& collars) {
  const float half = kPipeWidth * 0.5f;
  const auto body = [&](V2 p) { return std::max(centreDistance(p) - half, clip(p)); };
  const auto inner = [&](V2 p) { return std::max(centreDistance(p) - (half - kPipeOutline), clip(p)); };
  c.shadow(body, {0.008f, -0.02f}, 0.025f, 0.4f);
  c.fill(body, solid(grey(0.52f)));
  c.fill(inner, [&](V2 p) {
    // Across the tube from the lit line: 0 on it, 1 at the far rim.
    const float lit = clampf(centreDistance(p - kLightOffset) / (kPipeWidth - kPipeOutline), 0, 1);
    return grey(1.0f - 0.42f * smoothstep(0.05f, 1.0f, lit));
  });
  c.fill([&](V2 p) { return std::max(centreDistance(p - kLightOffset * 1.2f) - 0.022f, inner(p) + 0.01f); },
         solid(grey(1)), 0.55f, 0.01f);
  for (float degrees : collars) {
    const auto collar = [degrees](V2 p) { return collarShape(p, degrees); };
    c.fill(collar, solid(grey(0.45f)));
    c.fill([&](V2 p) { return collar(p) + 0.012f; },
           [degrees](V2 p) {
             // Lit along the collar's length like the tube, so it reads as a ring round it.
             const V2 q = rotate(p, -degrees);
             const float across = clampf((q.x - 0.5f) / (kPipeWidth * 0.5f + kCollarOverhang), -1, 1);
             return grey(0.92f - 0.3f * smoothstep(-0.7f, 1.0f, across));
           });
  }
}

void drawPipeLine(Canvas& c, const std::vector<V2>& line, const std::vector<float>& collars) {
  drawPipe(
      c, [&](V2 p) { return sdPolyline(p, line); }, [](V2) { return -1.0f; }, collars);
}
// A cap: from the opening's edge to the socket ring, which the start and finish bases draw.
void drawCap(Canvas& c, float degrees) {
  const std::vector<V2> line = rotated({{0.5f, kTileMargin}, {0.5f, 0.5f}}, degrees);
  drawPipe(
      c, [&](V2 p) { return sdPolyline(p, line); },
      [](V2 p) { return -sdCircle(p, kTileCentre, kRingRadius - 0.012f); }, {degrees});
}

// ---------- booster marks ----------

// Bold white arrows with a dark edge and an amber glow: they sit on the tinted tube and must read
// on a small cell of the largest boards.
void chevron(Canvas& c, V2 at, float w, float h) {
  const std::vector<V2> pts{{at.x - w, at.y - h * 0.5f}, {at.x, at.y + h * 0.5f}, {at.x + w, at.y - h * 0.5f}};
  const auto d = [pts](V2 p) { return sdPolyline(p, pts) - 0.03f; };
  c.fill(d, solid(hex(0xFFB347)), 0.8f, 0.06f);
  c.fill([&](V2 p) { return d(p) - 0.014f; }, solid(kOrangeDark));
  c.fill(d, vertical(grey(1), hex(0xFFE7B0), at.y + h * 0.5f, at.y - h * 0.5f));
}
void drawBoosterMid(Canvas& c) {
  chevron(c, {0.5f, 0.36f}, 0.12f, 0.12f);
  chevron(c, {0.5f, 0.60f}, 0.12f, 0.12f);
}
void drawBoosterUp(Canvas& c) {
  chevron(c, {0.5f, 0.70f}, 0.11f, 0.1f);
  chevron(c, {0.5f, 0.88f}, 0.11f, 0.1f);
}
void drawBoosterCap(Canvas& c) { chevron(c, {0.5f, 0.87f}, 0.1f, 0.09f); }

// ---------- ball, board, markers ----------

void drawBall(Canvas& c) {
  const V2 centre{0.5f, 0.5f};
  const float r = 0.45f;
  c.shadow([&](V2 p) { return sdCircle(p, centre, r - 0.01f); }, {0.015f, -0.03f}, 0.03f, 0.35f);
  c.fill([&](V2 p) { return sdCircle(p, centre, r); },
         [&](V2 p) {
           // Lit from the upper left: pearl in the light, grey shade away from it.
           const float t = clampf(len(p - V2{0.36f, 0.64f}) / (2 * r), 0, 1);
           return mix(kPearl, kPearlShade, smoothstep(0.15f, 0.95f, t));
         });
  c.fill([&](V2 p) { return sdCircle(p, {0.37f, 0.65f}, 0.11f); }, solid(grey(1)), 0.85f, 0.06f);
}

void drawBackdrop(Canvas& c) {
  const auto panel = [](V2 p) { return sdBox(p, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.035f); };
  c.fill(panel, solid(kPanel));
  // Soft inner shadow all round, deeper at the top.
  c.fill([&](V2 p) { return std::max(panel(p), -(panel(p) + 0.02f)); }, solid(grey(0)), 0.35f, 0.025f);
  c.fill([&](V2 p) { return std::max(panel(p), p.y < 0.97f ? 1.0f : -1.0f); }, solid(grey(0)), 0.15f, 0.02f);
}

void drawDebugMarker(Canvas& c) {
  const Rgb magenta = hex(0xFF4FD8);
  c.fill([](V2 p) { return std::abs(sdCircle(p, {0.5f, 0.5f}, 0.3f)) - 0.035f; }, solid(magenta), 0.85f);
  c.fill([](V2 p) { return sdCircle(p, {0.5f, 0.5f}, 0.07f); }, solid(magenta), 0.85f);
}

// The tutorial's pointing hand: index finger up, its tip at (0.5, 0.95).
float handShape(V2 p) {
  float d = sdSegment(p, {0.5f, 0.50f}, {0.5f, 0.878f}) - 0.072f;                  // index finger
  d = smin(d, sdBox(p, {0.61f, 0.355f}, {0.175f, 0.15f}, 0.1f), 0.035f);           // palm
  for (V2 knuckle : {V2{0.628f, 0.485f}, V2{0.718f, 0.465f}, V2{0.792f, 0.425f}})  // curled fingers
    d = smin(d, sdSegment(p, knuckle, knuckle + V2{0.0f, -0.05f}) - 0.058f, 0.015f);
  d = smin(d, sdSegment(p, {0.47f, 0.33f}, {0.36f, 0.45f}) - 0.056f, 0.03f);  // thumb
  return d;
}
void drawHand(Canvas& c) {
  const auto cuff = [](V2 p) { return sdBox(p, {0.62f, 0.155f}, {0.165f, 0.065f}, 0.03f); };
  c.shadow([&](V2 p) { return std::min(handShape(p), cuff(p)); }, {0.02f, -0.03f}, 0.03f, 0.35f);
  c.outlined(handShape, 0.022f, kNavy, vertical(grey(1), hex(0xE3E7ED), 0.9f, 0.2f));
  // Creases between the curled fingers.
  c.fill(
      [](V2 p) {
        return std::min({sdSegment(p, {0.673f, 0.47f}, {0.673f, 0.43f}),
                         sdSegment(p, {0.757f, 0.445f}, {0.757f, 0.405f}),
                         sdSegment(p, {0.565f, 0.47f}, {0.565f, 0.43f})}) -
               0.007f;
      },
      solid(hex(0xAEB7C3)));
  c.outlined(cuff, 0.022f, kNavy, vertical(kTealLight, kTeal, 0.2f, 0.1f));
}

std::vector<V2> starPoints(V2 centre, float outer, float inner) {
  std::vector<V2> pts;
  for (int i = 0; i < 10; ++i) {
    const float a = (90.0f + 36.0f * float(i)) * std::numbers::pi_v<float> / 180.0f;
    const float r = i % 2 == 0 ? outer : inner;
    pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  return pts;
}
void drawStar(Canvas& c, bool full) {
  // Rounded tips: a slightly smaller star grown back by the rounding radius.
  const std::vector<V2> inner = starPoints({0.5f, 0.47f}, 0.38f, 0.18f);
  const auto star = [inner](V2 p) { return sdPolygon(p, inner) - 0.035f; };
  if (full) {
    c.shadow(star, {0, -0.02f}, 0.025f, 0.3f);
    c.outlined(star, 0.03f, kGoldEdge, vertical(mix(kGold, grey(1), 0.25f), kGold, 0.85f, 0.15f));
    c.fill([&](V2 p) { return std::max(star(p) + 0.05f, 0.55f - p.y); }, solid(grey(1)), 0.3f);
  } else {
    c.outlined(star, 0.03f, mix(kStarEmpty, grey(0), 0.25f), solid(kStarEmpty));
  }
}

// ---------- board buttons ----------

void drawButtonFace(Canvas& c, Rgb light, Rgb face, Rgb dark) {
  const auto round = [](V2 p) { return sdCircle(p, {0.5f, 0.5f}, 0.44f); };
  c.shadow(round, {0, -0.03f}, 0.03f, 0.4f);
  c.fill(round, solid(dark));
  c.fill([](V2 p) { return sdCircle(p, {0.5f, 0.525f}, 0.425f); }, vertical(light, face, 0.9f, 0.45f));
}
// A white icon with a faint dark drop so it reads on the lighter top of the face.
void icon(Canvas& c, const Sdf& shape) {
  c.fill([&](V2 p) { return shape(p + V2{0, 0.012f}); }, solid(grey(0)), 0.18f, 0.012f);
  c.fill(shape, solid(grey(1)));
}
Sdf stroke(std::vector<V2> pts, float width) {
  return [pts = std::move(pts), width](V2 p) { return sdPolyline(p, pts) - width * 0.5f; };
}
Sdf polygon(std::vector<V2> pts, float rounding = 0) {
  return [pts = std::move(pts), rounding](V2 p) { return sdPolygon(p, pts) - rounding; };
}
Sdf unite(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](V2 p) { return std::min(a(p), b(p)); };
}
// An arrowhead whose tip points along direction dir from base point at.
Sdf arrowHead(V2 at, V2 dir, float size) {
  const float l = len(dir);
  const V2 d = dir * (1 / l), n{-d.y, d.x};
  return polygon(
      {at + d * size, at + n * (size * 0.95f) - d * (size * 0.25f), at - n * (size * 0.95f) - d * (size * 0.25f)},
      0.008f);
}
// A circular arrow from angle a0 to a1 (degrees) with its head at a1, pointing along the travel.
Sdf circularArrow(V2 centre, float r, float a0, float a1) {
  const std::vector<V2> pts = arc(centre, r, a0, a1);
  const float a = a1 * std::numbers::pi_v<float> / 180.0f;
  const float sense = a1 > a0 ? 1.0f : -1.0f;
  const V2 tangent{-std::sin(a) * sense, std::cos(a) * sense};
  return unite(stroke(pts, 0.07f), arrowHead(pts.back(), tangent, 0.09f));
}

Sdf undoIcon() {
  std::vector<V2> pts{{0.40f, 0.60f}, {0.54f, 0.60f}};
  for (V2 p : arc({0.54f, 0.475f}, 0.125f, 90, -90)) pts.push_back(p);
  pts.push_back({0.40f, 0.35f});
  return unite(stroke(pts, 0.07f), arrowHead({0.37f, 0.60f}, {-1, 0}, 0.1f));
}
Sdf solveIcon() {
  const auto bulb = [](V2 p) {
    float d = sdCircle(p, {0.5f, 0.58f}, 0.145f);
    d = smin(d, sdPolygon(p, {{0.43f, 0.40f}, {0.57f, 0.40f}, {0.60f, 0.50f}, {0.40f, 0.50f}}), 0.04f);
    // The filament, cut out of the glass.
    const float filament =
        sdPolyline(p, {{0.455f, 0.45f}, {0.475f, 0.58f}, {0.5f, 0.53f}, {0.525f, 0.58f}, {0.545f, 0.45f}}) - 0.013f;
    return std::max(d, -filament);
  };
  const auto base = [](V2 p) {
    return std::min({sdBox(p, {0.5f, 0.365f}, {0.07f, 0.018f}, 0.014f),
                     sdBox(p, {0.5f, 0.32f}, {0.06f, 0.018f}, 0.014f),
                     sdBox(p, {0.5f, 0.28f}, {0.035f, 0.016f}, 0.014f)});
  };
  const auto rays = [](V2 p) {
    return std::min({sdSegment(p, {0.5f, 0.79f}, {0.5f, 0.84f}), sdSegment(p, {0.66f, 0.72f}, {0.70f, 0.755f}),
                     sdSegment(p, {0.34f, 0.72f}, {0.30f, 0.755f})}) -
           0.018f;
  };
  return [=](V2 p) { return std::min({bulb(p), base(p), rays(p)}); };
}
Sdf fastForwardIcon() {
  return unite(polygon({{0.27f, 0.35f}, {0.27f, 0.65f}, {0.49f, 0.5f}}, 0.02f),
               polygon({{0.51f, 0.35f}, {0.51f, 0.65f}, {0.73f, 0.5f}}, 0.02f));
}
Sdf pauseIcon() {
  return [](V2 p) {
    return std::min(sdBox(p, {0.41f, 0.5f}, {0.05f, 0.16f}, 0.03f), sdBox(p, {0.59f, 0.5f}, {0.05f, 0.16f}, 0.03f));
  };
}
Sdf restartIcon() { return circularArrow({0.5f, 0.5f}, 0.17f, 120, -170); }
Sdf homeIcon() {
  return [](V2 p) {
    const float roof = sdPolygon(p, {{0.25f, 0.51f}, {0.5f, 0.74f}, {0.75f, 0.51f}}) - 0.02f;
    const float body = sdBox(p, {0.5f, 0.41f}, {0.16f, 0.13f}, 0.02f);
    const float door = sdBox(p, {0.5f, 0.35f}, {0.045f, 0.075f}, 0.02f);
    return std::max(std::min(roof, body), -door);
  };
}
Sdf resumeIcon() { return polygon({{0.40f, 0.32f}, {0.40f, 0.68f}, {0.69f, 0.5f}}, 0.025f); }
Sdf nextIcon() {
  return unite(polygon({{0.33f, 0.33f}, {0.33f, 0.67f}, {0.58f, 0.5f}}, 0.025f), [](V2 p) {
    return sdBox(p, {0.65f, 0.5f}, {0.04f, 0.17f}, 0.025f);
  });
}
Sdf replayIcon() {
  return unite(circularArrow({0.5f, 0.5f}, 0.19f, 60, 350),
               polygon({{0.46f, 0.42f}, {0.46f, 0.58f}, {0.58f, 0.5f}}, 0.012f));
}

// ---------- effects (white, tinted where they are used) ----------

// A soft round glow, brightest in the middle.
void drawGlow(Canvas& c) {
  c.fill([](V2 p) { return sdCircle(p, kTileCentre, 0.22f); }, solid(grey(1)), 0.75f, 0.26f);
  c.fill([](V2 p) { return sdCircle(p, kTileCentre, 0.1f); }, solid(grey(1)), 0.9f, 0.12f);
}
// A thin ring with a soft edge, for pulses that grow outward.
void drawRing(Canvas& c) {
  c.fill([](V2 p) { return std::abs(sdCircle(p, kTileCentre, 0.4f)) - 0.03f; }, solid(grey(1)), 0.5f, 0.04f);
  c.fill([](V2 p) { return std::abs(sdCircle(p, kTileCentre, 0.4f)) - 0.018f; }, solid(grey(1)));
}
// A four-pointed sparkle with a glowing core.
void drawSpark(Canvas& c) {
  c.fill([](V2 p) { return sdCircle(p, kTileCentre, 0.16f); }, solid(grey(1)), 0.7f, 0.2f);
  const auto star = [](V2 p) {
    const V2 d{std::abs(p.x - 0.5f), std::abs(p.y - 0.5f)};
    return std::min(sdPolygon(d, {{0, 0.45f}, {0.07f, 0.07f}, {0.45f, 0}, {0, 0}}), sdCircle(p, kTileCentre, 0.09f));
  };
  c.fill(star, solid(grey(1)));
}

// The keyboard's cursor on the board: a white rounded frame just inside the cell, tinted where it
// is used, with a soft dark rim so it reads on light tiles and on the dark wells alike.
void drawCursor(Canvas& c) {
  const auto frame = [](V2 p) {
    const float outer = sdBox(p, kTileCentre, {0.49f, 0.49f}, kTileRadius + 0.02f);
    return std::max(outer, -(outer + 0.075f));
  };
  c.fill([&](V2 p) { return frame(p) - 0.012f; }, solid(grey(0)), 0.45f, 0.02f);
  c.fill(frame, solid(grey(1)));
}

// ---------- the sprite list ----------

struct Sprite {
  const char* name;
  int size;
  std::function<void(Canvas&)> draw;
};

std::vector<Sprite> sprites() {
  std::vector<Sprite> list = {
      {"tile_movable", kTilePx, drawMovable},
      {"tile_fixed", kTilePx, drawFixed},
      {"tile_booster", kTilePx, drawBooster},
      {"tile_booster_fixed", kTilePx, drawBoosterFixed},
      {"tile_stone", kTilePx, drawStone},
      {"tile_crate", kTilePx, drawCrate},
      {"tile_empty", kTilePx, drawEmptyWell},
      {"tile_start", kTilePx, drawStart},
      {"tile_finish", kTilePx, drawFinish},
      {"pipe_v", kTilePx,
       [](Canvas& c) {
         drawPipeLine(c, {{0.5f, kTileMargin}, {0.5f, 1 - kTileMargin}}, {0, 180});
       }},
      {"pipe_h", kTilePx,
       [](Canvas& c) {
         drawPipeLine(c, {{kTileMargin, 0.5f}, {1 - kTileMargin, 0.5f}}, {90, 270});
       }},
      {"pipe_br", kTilePx,
       [](Canvas& c) {
         drawPipeLine(c, bendBottomRight(), {0, 90});
       }},
      {"pipe_tr", kTilePx,
       [](Canvas& c) {
         drawPipeLine(c, rotated(bendBottomRight(), 90), {90, 180});
       }},
      {"pipe_tl", kTilePx,
       [](Canvas& c) {
         drawPipeLine(c, rotated(bendBottomRight(), 180), {180, 270});
       }},
      {"pipe_bl", kTilePx,
       [](Canvas& c) {
         drawPipeLine(c, rotated(bendBottomRight(), 270), {270, 0});
       }},
      {"cap_b", kTilePx, [](Canvas& c) { drawCap(c, 0); }},
      {"cap_r", kTilePx, [](Canvas& c) { drawCap(c, 90); }},
      {"cap_t", kTilePx, [](Canvas& c) { drawCap(c, 180); }},
      {"cap_l", kTilePx, [](Canvas& c) { drawCap(c, 270); }},
      {"booster_mid", kTilePx, drawBoosterMid},
      {"booster_up", kTilePx, drawBoosterUp},
      {"booster_cap", kTilePx, drawBoosterCap},
      {"ball", kTilePx, drawBall},
      {"board_backdrop", 512, drawBackdrop},
      {"debug_marker", 128, drawDebugMarker},
      {"cursor", kTilePx, drawCursor},
      {"fx_glow", 128, drawGlow},
      {"fx_ring", 128, drawRing},
      {"fx_spark", 64, drawSpark},
      {"hand", kTilePx, drawHand},
      {"star_full", kTilePx, [](Canvas& c) { drawStar(c, true); }},
      {"star_empty", kTilePx, [](Canvas& c) { drawStar(c, false); }},
      {"btn_blank", kTilePx, [](Canvas& c) { drawButtonFace(c, kTealLight, kTeal, kTealDark); }},
      {"btn_blank_secondary", kTilePx,
       [](Canvas& c) { drawButtonFace(c, kSecondaryLight, kSecondary, kSecondaryDark); }},
  };
  const std::pair<const char*, Sdf> icons[] = {
      {"btn_undo", undoIcon()},     {"btn_solve", solveIcon()},     {"btn_fastforward", fastForwardIcon()},
      {"btn_pause", pauseIcon()},   {"btn_restart", restartIcon()}, {"btn_menu", homeIcon()},
      {"btn_resume", resumeIcon()}, {"btn_next", nextIcon()},       {"btn_replay", replayIcon()},
  };
  for (const auto& [name, shape] : icons) {
    list.push_back({name, kTilePx, [drawn = shape](Canvas& c) {
                      drawButtonFace(c, kTealLight, kTeal, kTealDark);
                      icon(c, drawn);
                    }});
  }
  return list;
}

// ---------- the application icon ----------

// The menu and software-centre icon: a movable tile on a teal square, its bent pipe carrying the
// pearl. Drawn at every size from the same shapes, so the small sizes stay sharp rather than
// being shrunk from one big picture.
// A maskable icon (a phone cuts it to its own shape, keeping at least the middle circle of 80 %
// of the side) fills the whole square and draws the tile smaller, inside that circle.
void drawAppIcon(Canvas& c, bool maskable = false) {
  if (maskable) {
    c.fill([](V2 p) { return sdBox(p, {0.5f, 0.5f}, {0.5f, 0.5f}, 0); }, vertical(kTealLight, kTealDark, 1, 0));
  } else {
    const auto square = [](V2 p) { return sdBox(p, {0.5f, 0.5f}, {0.46f, 0.46f}, 0.12f); };
    c.shadow(square, {0, -0.015f}, 0.02f, 0.35f);
    c.fill(square, vertical(kTealLight, kTealDark, 0.96f, 0.04f));
  }
  // The tile's half side: its corners (a half side times the square root of two) within the
  // maskable circle of radius 0.4.
  const float k = maskable ? 0.8f : 1.0f;
  const auto tile = [k](V2 p) { return sdBox(p, {0.5f, 0.5f}, {0.33f * k, 0.33f * k}, 0.08f * k); };
  c.shadow(tile, {0, -0.02f}, 0.02f, 0.4f);
  c.fill(tile, solid(kCreamEdge));
  c.fill(
      [k](V2 p) {
        return sdBox(p, {0.5f, 0.5f + 0.015f * k}, {0.33f * k, 0.315f * k}, 0.08f * k);
      },
      vertical(grey(1), kCream, 0.5f + 0.34f * k, 0.5f - 0.2f * k));
  // The bend enters from the bottom edge and leaves by the right one, as the pipe tiles do.
  const V2 bendCentre{0.5f + 0.33f * k, 0.5f - 0.33f * k};
  const float bendRadius = 0.33f * k;
  const std::vector<V2> bend = arc(bendCentre, bendRadius, 180, 90);
  const auto pipe = [bend](V2 p) { return sdPolyline(p, bend); };
  c.fill([&](V2 p) { return std::max(pipe(p) - 0.1f * k, tile(p)); }, solid(kTealDark));
  c.fill([&](V2 p) { return std::max(pipe(p) - 0.075f * k, tile(p)); }, solid(kTeal));
  const V2 ball = rotate(bendCentre + V2{bendRadius, 0}, 135, bendCentre);  // halfway round the bend
  c.fill([&](V2 p) { return sdCircle(p, ball, 0.1f * k); },
         [ball, k](V2 p) { return mix(kPearl, kPearlShade, clampf((ball.y + 0.197f * k - p.y) * 4 / k, 0, 1)); });
}

// The page's icons for its manifest: 192 and 512 pixels as they are, and a maskable 512.
int writeWebIcons(const std::string& folder) {
  std::filesystem::create_directories(folder);
  const struct {
    const char* name;
    int size;
    bool maskable;
  } icons[] = {{"icon-192.png", 192, false}, {"icon-512.png", 512, false}, {"icon-maskable-512.png", 512, true}};
  int failures = 0;
  for (const auto& i : icons) {
    Canvas canvas(i.size);
    drawAppIcon(canvas, i.maskable);
    if (!canvas.save(folder + "/" + i.name)) {
      std::cerr << "pellway-gen-sprites: cannot write " << folder << "/" << i.name << "\n";
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

// Icon sizes the desktop's hicolor theme looks for.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

int writeIcons(const std::string& folder, const std::string& name) {
  int failures = 0;
  for (int size : kIconSizes) {
    const std::string dir = folder + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    std::filesystem::create_directories(dir);
    Canvas canvas(size);
    drawAppIcon(canvas);
    if (!canvas.save(dir + "/" + name + ".png")) {
      std::cerr << "pellway-gen-sprites: cannot write " << dir << "/" << name << ".png\n";
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = std::string(PELLWAY_SOURCE_ASSETS) + "/Sprites";
  std::vector<std::string> iconsTo;
  std::string webIconsTo;
  CLI::App app(
      "Draws the game's sprites as PNG files, the application icon at every hicolor size, or the\n"
      "page's manifest icons.",
      "pellway-gen-sprites");
  app.add_option("folder", folder, "where the sprites go (default the source tree's assets/Sprites)")
      ->type_name("FOLDER");
  CLI::Option* icons = app.add_option("--icons", iconsTo, "write a hicolor tree of NAME.png into FOLDER instead")
                           ->type_name("FOLDER NAME")
                           ->expected(2);
  CLI::Option* webIcons =
      app.add_option("--web-icons", webIconsTo, "write the page's manifest icons into FOLDER instead")
          ->type_name("FOLDER");
  app.get_option("folder")->excludes(icons);
  app.get_option("folder")->excludes(webIcons);
  icons->excludes(webIcons);
  if (auto status = readCommandLine(app, argc, argv)) return *status;
  if (icons->count() > 0) return writeIcons(iconsTo[0], iconsTo[1]);
  if (webIcons->count() > 0) return writeWebIcons(webIconsTo);
  std::filesystem::create_directories(folder);
  int failures = 0;
  for (const Sprite& s : sprites()) {
    Canvas canvas(s.size);
    s.draw(canvas);
    const std::string file = folder + "/" + s.name + ".png";
    if (!canvas.save(file)) {
      std::cerr << "pellway-gen-sprites: cannot write " << file << "\n";
      ++failures;
    }
  }
  std::cout << "wrote " << sprites().size() - std::size_t(failures) << " sprites to " << folder << "\n";
  return failures == 0 ? 0 : 1;
}
