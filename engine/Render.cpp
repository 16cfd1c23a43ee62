// Drawing the world: clear with the main camera's background, then every visible sprite by
// sortingOrder, ties in creation order. Angles turn from our counter-clockwise to the
// renderer's clockwise here and nowhere else.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Sprite.h"
#include "engine/WorldState.h"

namespace eng {

namespace {

// A 32-bit value's bits as a word (std::bit_cast is missing from some standard libraries).
template <class T>
std::uint32_t word(const T& v) {
  static_assert(sizeof(T) == sizeof(std::uint32_t));
  std::uint32_t w;
  std::memcpy(&w, &v, sizeof w);
  return w;
}

// Two floats' bits in one word, for the picture hash.
std::uint64_t bitsOf(float a, float b) { return static_cast<std::uint64_t>(word(a)) << 32 | word(b); }

}  // namespace

plat::Color8 toColor8(const Color& c) {
  // Halves round away from zero, as lround would; this runs four times per quad, and the library
  // call showed in frame profiles.
  auto ch = [](float v) -> std::uint8_t {
    float x = clamp01(v) * 255.0f;
    if (!(x >= 0)) return 0;  // NaN
    int i = static_cast<int>(x);
    if (x - static_cast<float>(i) >= 0.5f) ++i;
    return static_cast<std::uint8_t>(i);
  };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

void World::State::drawQuad(plat::TextureId tex, const plat::RectF& r, float ccwDegrees, const Color& c) {
  auto* ren = platform.renderer;
  if (!ren || c.a <= 0 || r.w <= 0 || r.h <= 0) return;
  plat::RectF dst{r.x, static_cast<float>(screenHeight()) - (r.y + r.h), r.w, r.h};
  float turn = ccwDegrees > -360.0f && ccwDegrees < 360.0f ? ccwDegrees : std::fmod(ccwDegrees, 360.0f);
  plat::Color8 c8 = toColor8(c);
  notePicture(tex);
  // Whatever is drawn feeds the picture hash, which tells the frame loop whether anything moved.
  notePicture(bitsOf(dst.x, dst.y));
  notePicture(bitsOf(dst.w, dst.h));
  notePicture(static_cast<std::uint64_t>(word(turn)) << 32 | word(c8));
  if (!tex) {
    if (turn == 0) {
      ren->fillRect(dst, c8);
      return;
    }
    // A turned plain rectangle: a white texel stretched and tinted turns like any sprite.
    if (!whiteTextureTried) {
      whiteTextureTried = true;
      const std::uint8_t white[4] = {255, 255, 255, 255};
      whiteTexture = ren->createTexture(1, 1, white);
    }
    if (!whiteTexture) {
      ren->fillRect(dst, c8);
      return;
    }
    tex = whiteTexture;
  }
  ren->drawTexture(tex, nullptr, dst, -turn, c8);
}

void World::State::drawWorld() {
  auto* ren = platform.renderer;
  if (!ren) return;
  Camera* cam = Camera::main();
  const plat::Color8 background = toColor8(cam ? cam->backgroundColor : Color::black());
  notePicture(word(background));
  ren->clear(background);
  if (!cam) return;

  // Sprites by sortingOrder, ties in creation order (the order of the sprites list). The order is
  // kept from frame to frame and sorted again only when a sprite came or went or an order changed.
  auto before = [](const SpriteRenderer* a, const SpriteRenderer* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                              : a->creationIndex() < b->creationIndex();
  };
  if (spriteOrderStale || spriteOrder.size() != sprites.size()) {
    spriteOrder = sprites;
    spriteOrderStale = false;
    std::sort(spriteOrder.begin(), spriteOrder.end(), before);
  } else if (!std::is_sorted(spriteOrder.begin(), spriteOrder.end(), before)) {
    std::sort(spriteOrder.begin(), spriteOrder.end(), before);
  }

  float ppu = cam->pixelsPerUnit();
  float w = static_cast<float>(screenWidth()), h = static_cast<float>(screenHeight());
  // What Camera::worldToScreenPoint does per point, with the camera's part worked out once.
  Vec3 camAt = cam->gameObject().worldPosition();
  float halfW = w * 0.5f, halfH = h * 0.5f;
  for (auto* s : spriteOrder) {
    if (!s->isActiveAndEnabled() || !(s->color.a > 0)) continue;
    const GameObject& o = s->gameObject();
    Vec3 at, scale;
    float turn = 0;
    o.worldPose(at, turn, scale);
    float pw = std::fabs(s->size.x * scale.x) * ppu, ph = std::fabs(s->size.y * scale.y) * ppu;
    if (pw <= 0 || ph <= 0) continue;
    Vec3 centre{(at.x - camAt.x) * ppu + halfW, (at.y - camAt.y) * ppu + halfH, 0};
    // Off screen even when turned: the half diagonal bounds every turn.
    float reach = 0.5f * std::sqrt(pw * pw + ph * ph);
    if (centre.x + reach < 0 || centre.x - reach > w || centre.y + reach < 0 || centre.y - reach > h) continue;
    plat::RectF r{centre.x - pw / 2, centre.y - ph / 2, pw, ph};
    drawQuad(s->sprite.texture, r, turn, s->color);
  }
  for (auto& line : debugLines) {
    Vec3 a = cam->worldToScreenPoint(line.from), b = cam->worldToScreenPoint(line.to);
    const plat::Color8 colour = toColor8(line.colour);
    notePicture(bitsOf(a.x, a.y));
    notePicture(bitsOf(b.x, b.y));
    notePicture(word(colour));
    ren->drawLine(a.x, h - a.y, b.x, h - b.y, colour);
    line.drawn = true;
  }
}

void World::State::expireDebugLines() {
  // A line's time runs from its first drawn frame, so 0.05 s at 60 Hz shows in three frames.
  for (auto& line : debugLines)
    if (line.drawn) line.remainingSeconds -= unscaledDeltaTime;
  debugLines.erase(std::remove_if(debugLines.begin(), debugLines.end(),
                                  [](const DebugLine& l) { return l.drawn && l.remainingSeconds <= 1e-6; }),
                   debugLines.end());
}

void Debug::drawLine(const Vec3& from, const Vec3& to, const Color& colour, float seconds) {
  if (!World::exists()) return;
  World::current().state().debugLines.push_back({from, to, colour, seconds, false});
}

}  // namespace eng
