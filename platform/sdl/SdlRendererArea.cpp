// What a frame's draw list needs drawn at all: draws hidden under a later opaque cover of the whole
// output go, and in the software renderer (and the page's WebGL canvas) only the part of the
// screen where this frame's draws differ from the picture shown is drawn again, clipped to it,
// and sent to the window.
#include <algorithm>
#include <cmath>

#include "platform/StartupTimings.h"
#include "platform/sdl/SdlRenderer.h"

namespace plat {
namespace {

// Beyond this share of the screen a partial redraw saves too little to be worth the bookkeeping.
constexpr double kMaxPartialShare = 0.5;
// Source pixels a stretched image must give the redrawn area in each direction.
constexpr float kMinSourcePixels = 1;

struct Box {
  float x0, y0, x1, y1;
};

// Screen pixels a draw may touch: its rectangle, or the square around its turning circle when
// turned; a pixel more on every side for linear filtering and line width.
Box boundsOf(const RectF& dst, float angle, bool line) {
  Box b{};
  if (line) {
    b = {std::min(dst.x, dst.w), std::min(dst.y, dst.h), std::max(dst.x, dst.w), std::max(dst.y, dst.h)};
  } else if (angle != 0) {
    const float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
    const float r = 0.5f * std::sqrt(dst.w * dst.w + dst.h * dst.h);
    b = {cx - r, cy - r, cx + r, cy + r};
  } else {
    b = {std::min(dst.x, dst.x + dst.w), std::min(dst.y, dst.y + dst.h), std::max(dst.x, dst.x + dst.w),
         std::max(dst.y, dst.y + dst.h)};
  }
  return {b.x0 - 1, b.y0 - 1, b.x1 + 1, b.y1 + 1};
}

bool overlaps(const Box& b, const SDL_Rect& r) {
  return b.x1 > static_cast<float>(r.x) && b.x0 < static_cast<float>(r.x + r.w) && b.y1 > static_cast<float>(r.y) &&
         b.y0 < static_cast<float>(r.y + r.h);
}

}  // namespace

void SdlRenderer::dropCovered(std::vector<Draw>& draws) const {
  const float w = static_cast<float>(width()), h = static_cast<float>(height());
  std::size_t cover = 0;
  bool found = false, clipped = false;
  for (std::size_t i = 0; i < draws.size(); ++i) {
    const Draw& d = draws[i];
    switch (d.kind) {
      case Draw::Kind::Clip:
        clipped = true;
        break;
      case Draw::Kind::NoClip:
        clipped = false;
        break;
      // Only an unclipped cover: the draws after it must see the same clip as before the cut, and
      // the list then starts without one.
      case Draw::Kind::Clear:
        if (!clipped) cover = i, found = true;
        break;
      case Draw::Kind::Fill: {
        const float x0 = std::min(d.dst.x, d.dst.x + d.dst.w), x1 = std::max(d.dst.x, d.dst.x + d.dst.w);
        const float y0 = std::min(d.dst.y, d.dst.y + d.dst.h), y1 = std::max(d.dst.y, d.dst.y + d.dst.h);
        if (!clipped && d.colour.a == 255 && x0 <= 0 && y0 <= 0 && x1 >= w && y1 >= h) cover = i, found = true;
        break;
      }
      default:
        break;
    }
  }
  if (!found) return;
  draws[cover] = Draw{Draw::Kind::Clear, 0, false, {}, {}, 0, draws[cover].colour};
  draws.erase(draws.begin(), draws.begin() + static_cast<std::ptrdiff_t>(cover));
}

bool SdlRenderer::oneColour(const std::vector<Draw>& draws) {
  return draws.size() == 1 && draws.front().kind == Draw::Kind::Clear;
}

bool SdlRenderer::changedArea(SDL_Rect& area) const {
  if (frame_.size() != shown_.size()) return false;
  Box all{0, 0, 0, 0};
  bool any = false;
  auto grow = [&](const Box& b) {
    all = any ? Box{std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1), std::max(all.y1, b.y1)} : b;
    any = true;
  };
  for (const auto& [dst, angle] : lastDirectDrawn_) grow(boundsOf(dst, angle, false));
  for (std::size_t i = 0; i < frame_.size(); ++i) {
    const Draw& now = frame_[i];
    const Draw& before = shown_[i];
    if (now == before) continue;
    // A new background or clipping changes the whole picture's meaning.
    if (now.kind != before.kind || now.kind == Draw::Kind::Clear || now.kind == Draw::Kind::Clip ||
        now.kind == Draw::Kind::NoClip)
      return false;
    const bool line = now.kind == Draw::Kind::Line;
    grow(boundsOf(now.dst, now.angle, line));
    grow(boundsOf(before.dst, before.angle, line));
  }
  if (!any) return false;
  const int w = width(), h = height();
  const int x0 = std::max(0, static_cast<int>(std::floor(all.x0))),
            y0 = std::max(0, static_cast<int>(std::floor(all.y0)));
  const int x1 = std::min(w, static_cast<int>(std::ceil(all.x1))),
            y1 = std::min(h, static_cast<int>(std::ceil(all.y1)));
  if (x1 <= x0 || y1 <= y0) return false;
  area = {x0, y0, x1 - x0, y1 - y0};
  // A stretched image clipped to a strip narrower than one of its own pixels is not drawn there
  // at all: the area grows until it takes a few of them from every image under it. Growing can
  // bring more images under it, so once more while it changes.
  for (int pass = 0; pass < 4; ++pass) {
    SDL_Rect grown = area;
    for (const Draw& d : frame_) {
      if (d.kind != Draw::Kind::Texture || !overlaps(boundsOf(d.dst, d.angle, false), grown)) continue;
      int sw = 0, sh = 0, iw = 0, ih = 0;
      if (!storedSize(d.texture, sw, sh) || !textureSize(d.texture, iw, ih) || sw <= 0 || sh <= 0) return false;
      const float srcW = d.hasSrc ? d.src.w * static_cast<float>(sw) / static_cast<float>(iw) : static_cast<float>(sw);
      const float srcH = d.hasSrc ? d.src.h * static_cast<float>(sh) / static_cast<float>(ih) : static_cast<float>(sh);
      if (srcW <= 0 || srcH <= 0) continue;
      const int needW = static_cast<int>(std::ceil(kMinSourcePixels * std::fabs(d.dst.w) / srcW));
      const int needH = static_cast<int>(std::ceil(kMinSourcePixels * std::fabs(d.dst.h) / srcH));
      auto widen = [](int& start, int& size, int need, int limit) {
        if (size >= need) return;
        start = std::max(0, start - (need - size + 1) / 2);
        size = std::min(need, limit - start);
        if (size < need) start = std::max(0, limit - need), size = std::min(need, limit);
      };
      widen(grown.x, grown.w, needW, w);
      widen(grown.y, grown.h, needH, h);
    }
    const bool same = grown.x == area.x && grown.y == area.y && grown.w == area.w && grown.h == area.h;
    area = grown;
    if (same) break;
  }
  return static_cast<double>(area.w) * area.h <= kMaxPartialShare * w * h;
}

void SdlRenderer::redrawArea(const SDL_Rect& area) {
  SDL_RenderSetClipRect(renderer_, &area);
  for (const Draw& d : frame_) {
    if (d.kind == Draw::Kind::Clear) {
      // A clear ignores the clip, so the background is laid as an unblended fill of the area.
      SDL_SetRenderDrawColor(renderer_, d.colour.r, d.colour.g, d.colour.b, d.colour.a);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_RenderFillRect(renderer_, &area);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    } else if (overlaps(boundsOf(d.dst, d.angle, d.kind == Draw::Kind::Line), area)) {
      issue(d);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderFlush(renderer_);
  // The renderer's own present would send the whole window image; only the area changed, and it is
  // sent at the display's next slot as a whole frame is. A page's canvas shows what was drawn into
  // it once the frame's task ends.
#ifndef __EMSCRIPTEN__
  waitForSlot(false);
  if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) SDL_UpdateWindowSurfaceRects(window, &area, 1);
#endif
  pixelsLastDrawn_ = static_cast<long long>(area.w) * area.h;
  StartupTimings::framePresented(oneColour(frame_));
  shownContent_ = shownContent_ || !oneColour(frame_);
}

}  // namespace plat
