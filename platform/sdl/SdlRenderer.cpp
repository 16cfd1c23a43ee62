// SDL renderer calls behind the platform's Renderer. Every texture blends with straight alpha and
// linear filtering; tint goes through colour and alpha modulation, so one draw call serves sprites,
// UI images and text.
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/SafeFile.h"
#include "platform/Log.h"
#include "platform/StartupTimings.h"
#include "platform/sdl/SdlImages.h"
#include "platform/sdl/SdlSoftDraw.h"

namespace plat {
namespace {

SDL_Rect roundRect(const RectF& r) {
  const int x0 = static_cast<int>(std::lround(r.x));
  const int y0 = static_cast<int>(std::lround(r.y));
  const int x1 = static_cast<int>(std::lround(r.x + r.w));
  const int y1 = static_cast<int>(std::lround(r.y + r.h));
  return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

// A stored copy is halved only while it stays this much larger than the draw: a button that
// swells a little when pressed or pulsing keeps its sharpness without a second decode.
constexpr double kStoreMargin = 1.15;
constexpr int kMaxHalvings = 4;
// Frames an image decoded ahead is kept for its first draw: a screen left before its cover lifted
// does not hold its pixels for good.
constexpr long long kDecodedAheadFrames = 120;
// How much larger than its draw an image that outgrew its stored copy is stored again.
constexpr double kGrowthHeadroom = 2.0;

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  const bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
  // SDL's software renderer accepts the vsync flag but copies to the window without waiting for the
  // display, so its full redraws would run as fast as the CPU allows: the loop paces those itself.
  vsync_ = known && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  // A GL back buffer is undefined after a swap; the software renderer's window image is plain
  // memory. The off-screen renderer draws only for screenshots, and then whole frames.
  keepsPicture_ = known && !surface && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  software_ = keepsPicture_;
#ifdef __EMSCRIPTEN__
  // The page's canvas is made with preserveDrawingBuffer (index.html), so its WebGL picture stays
  // between frames as the software renderer's does: a frame where only the ball moved redraws
  // the ball's box, not the whole screen, which is most of a frame's cost where the browser
  // draws WebGL without a GPU.
  keepsPicture_ = known && !surface;
#endif
  // In software every pixel format but the window's own is converted on each draw, and a texture
  // with alpha blends fastest laid out as the window is: images are stored so.
  if (software_) {
    const Uint32 window = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer_));
    if (window == SDL_PIXELFORMAT_RGB888 || window == SDL_PIXELFORMAT_ARGB8888) {
      alphaFormat_ = SDL_PIXELFORMAT_ARGB8888;
      opaqueFormat_ = window;
    }
  }
  if (surface_) {
    outW_ = surface_->w;
    outH_ = surface_->h;
  } else {
    // The worker is made now, while the window opens, so the first screen's images do not also
    // wait for a thread to start.
    ahead_.ahead();
  }
}

double SdlRenderer::displayPeriod() const {
  int hz = 0;
  SDL_DisplayMode mode{};
  if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) {
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) hz = mode.refresh_rate;
  }
  return 1.0 / (hz > 0 ? hz : 60);
}

void SdlRenderer::waitForSlot(bool displayWaited) {
#ifndef __EMSCRIPTEN__
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(displayPeriod()));
  Clock::time_point now = Clock::now();
  // The window's first frames are shown as soon as they are drawn: until the first picture is up
  // there is no rate on screen to keep, and holding them back only delays it.
  const bool paced = framesPresented_ + framesSkipped_ >= kUnpacedFirstFrames;
  if (!displayWaited && paced && nextSlot_ > now) {
    // To the microsecond, not the millisecond: a frame held to whole milliseconds came a fraction
    // of one early or late each time, and the picture moved unevenly.
    std::this_thread::sleep_until(nextSlot_);
    now = Clock::now();
  }
  // Slots stay a period apart, so a frame woken a little late is not followed by a late one too;
  // a frame that overran by more than a quarter period (or came after a wait for input) starts the
  // count again from now rather than being followed by one shown at once.
  nextSlot_ = (now - nextSlot_ > period / 4 ? now : nextSlot_) + period;
#else
  (void)displayWaited;
#endif
}

SdlRenderer::~SdlRenderer() {
  for (auto& [key, copy] : prepared_) SDL_DestroyTexture(copy.sdl);
  if (target_) SDL_DestroyTexture(target_);
  for (auto& [id, tex] : textures_)
    if (tex.sdl) SDL_DestroyTexture(tex.sdl);
  for (auto& [id, tex] : dying_) SDL_DestroyTexture(tex);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

int SdlRenderer::width() const {
  if (surface_) return outW_;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderer::height() const {
  if (surface_) return outH_;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

// An RGBA32 surface into a new texture; its rows may be padded.
SDL_Texture* SdlRenderer::upload(SDL_Surface* rgba, bool& opaque) {
  opaque = false;
  if (SDL_LockSurface(rgba) != 0) return nullptr;
  opaque = true;
  for (int y = 0; y < rgba->h && opaque; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4 + 3] != 255) {
        opaque = false;
        break;
      }
  }
  const Uint32 format = opaque ? opaqueFormat_ : alphaFormat_;
  SDL_Texture* tex = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, rgba->w, rgba->h);
  if (!tex) {
    EngineLog::write(std::string("Renderer: cannot create texture: ") + SDL_GetError());
    SDL_UnlockSurface(rgba);
    return nullptr;
  }
  if (format == SDL_PIXELFORMAT_RGBA32) {
    SDL_UpdateTexture(tex, nullptr, rgba->pixels, rgba->pitch);
  } else {
    std::vector<std::uint8_t> laid(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    SDL_ConvertPixels(rgba->w, rgba->h, SDL_PIXELFORMAT_RGBA32, rgba->pixels, rgba->pitch, format, laid.data(),
                      rgba->w * 4);
    SDL_UpdateTexture(tex, nullptr, laid.data(), rgba->w * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  return tex;
}

TextureId SdlRenderer::createTexture(int w, int h, const std::uint8_t* rgba) {
  if (w <= 0 || h <= 0 || !rgba) return 0;
  SDL_Surface* view =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!view) return 0;
  bool opaque = false;
  SDL_Texture* tex = upload(view, opaque);
  SDL_FreeSurface(view);
  if (!tex) return 0;
  const TextureId id = nextId_++;
  textures_[id] = Texture{tex, w, h, w, h, {}, false, opaque};
  return id;
}

TextureId SdlRenderer::textureFromSurface(SDL_Surface* surface) {
  if (!surface) return 0;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return 0;
  bool opaque = false;
  SDL_Texture* tex = upload(rgba, opaque);
  const int w = rgba->w, h = rgba->h;
  SDL_FreeSurface(rgba);
  if (!tex) return 0;
  const TextureId id = nextId_++;
  textures_[id] = Texture{tex, w, h, w, h, {}, false, opaque};
  return id;
}

TextureId SdlRenderer::loadTexture(const std::string& pngFile) {
  int w = 0, h = 0;
  if (!pngSize(pngFile, w, h)) {
    // No file, or not a PNG: the decoder says which, now rather than at the first draw.
    RgbaImage image;
    std::string why;
    if (!decodePng(pngFile, image, why)) {
      EngineLog::write("Renderer: cannot load image " + pngFile + ": " + why);
      return 0;
    }
    return createTexture(image.w, image.h, image.pixels.data());
  }
  const TextureId id = nextId_++;
  textures_[id] = Texture{nullptr, w, h, 0, 0, pngFile, false};
  return id;
}

SDL_Texture* SdlRenderer::realise(TextureId id, const RectF& dst) {
  auto it = textures_.find(id);
  if (it == textures_.end()) {
    auto dying = dying_.find(id);
    return dying == dying_.end() ? nullptr : dying->second;
  }
  Texture& t = it->second;
  if (t.file.empty() || t.failed) return t.sdl;
  const double needW = std::fabs(dst.w) * kStoreMargin, needH = std::fabs(dst.h) * kStoreMargin;
  if (t.sdl && t.storedW >= std::min<double>(t.w, needW) && t.storedH >= std::min<double>(t.h, needH)) return t.sdl;
  RgbaImage image;
  std::string why;
  SDL_Surface* rgba = nullptr;
  bool decoded = ahead_.take(id, t.file, image, why);
  // Halved ahead for a smaller draw than this one: the full image is wanted after all.
  if (decoded && (image.w < std::min<double>(t.w, needW) || image.h < std::min<double>(t.h, needH)))
    decoded = decodePng(t.file, image, why);
  if (decoded) {
    int done = 0;  // halvings the worker made already
    for (int w = t.w; w > image.w && done < kMaxHalvings; w = (w + 1) / 2) ++done;
    // Drawn larger than it was stored for: it is growing (a tile of the opening wave, swelling as
    // it flies off), and a copy only just large enough would be decoded again a few frames on.
    const double grow = t.sdl ? kGrowthHeadroom : 1.0;
    halveWhileLarger(image, needW * grow, needH * grow, kMaxHalvings - done);
    rgba = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.w, image.h, 32, image.w * 4,
                                              SDL_PIXELFORMAT_RGBA32);
    if (!rgba) why = SDL_GetError();
  }
  if (!rgba) {
    EngineLog::write("Renderer: cannot load image " + t.file + ": " + why);
    t.failed = true;
    return t.sdl;
  }
  bool opaque = false;
  if (SDL_Texture* tex = upload(rgba, opaque)) {
    // SDL finishes any queued draw of the smaller copy before letting it go.
    if (t.sdl) {
      dropPreparedCopies(id);
      SDL_DestroyTexture(t.sdl);
    }
    t.sdl = tex;
    t.opaque = opaque;
    t.storedW = rgba->w;
    t.storedH = rgba->h;
  }
  SDL_FreeSurface(rgba);
  return t.sdl;
}

std::size_t SdlRenderer::decodedImagePixels() const {
  std::size_t n = 0;
  for (const auto& [id, t] : textures_)
    if (!t.file.empty() && t.sdl) n += static_cast<std::size_t>(t.storedW) * static_cast<std::size_t>(t.storedH);
  return n;
}

bool SdlRenderer::storedSize(TextureId id, int& w, int& h) const {
  auto it = textures_.find(id);
  if (it == textures_.end()) return false;
  w = it->second.sdl ? it->second.storedW : 0;
  h = it->second.sdl ? it->second.storedH : 0;
  return true;
}

bool SdlRenderer::textureSize(TextureId id, int& w, int& h) const {
  auto it = textures_.find(id);
  if (it == textures_.end()) return false;
  w = it->second.w;
  h = it->second.h;
  return true;
}

void SdlRenderer::destroyTexture(TextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  // The picture on screen loses a part: it has to be drawn again even if the draws stay the same.
  for (const Draw& d : shown_)
    if (d.kind == Draw::Kind::Texture && d.texture == id) dirty_ = true;
  if (it->second.sdl) dying_.emplace(id, it->second.sdl);
  dropPreparedCopies(id);
  textures_.erase(it);
  ahead_.drop(id);
}

void SdlRenderer::clear(Color8 c) { frame_.push_back({Draw::Kind::Clear, 0, false, {}, {}, 0, c}); }

void SdlRenderer::drawTexture(TextureId id, const RectF* src, const RectF& dst, float angleDegrees, Color8 tint) {
  auto it = textures_.find(id);
  if (it == textures_.end() || tint.a == 0) return;
  // An image drawn for the first time is decoded from now on, beside the rest of the frame's game
  // code and drawing (a window's first screen: its texts), or, when the frame hides it, for the
  // frame its cover lifts. The off-screen renderer decodes only for a screenshot, and then at once.
  if (!surface_ && !it->second.sdl && !it->second.failed && !it->second.file.empty())
    ahead_.request(id, it->second.file, presentCalls_, std::fabs(dst.w) * kStoreMargin, std::fabs(dst.h) * kStoreMargin,
                   kMaxHalvings);
  frame_.push_back({Draw::Kind::Texture, id, src != nullptr, src ? *src : RectF{}, dst, angleDegrees, tint});
}

void SdlRenderer::decodeSoon(TextureId id) {
  auto it = textures_.find(id);
  // Decoded at full size: the first draw halves it for its own size, as it halves any image taken ahead.
  if (!surface_ && it != textures_.end() && !it->second.sdl && !it->second.failed && !it->second.file.empty())
    ahead_.request(id, it->second.file, presentCalls_);
}

void SdlRenderer::fillRect(const RectF& rect, Color8 c) {
  if (c.a == 0) return;
  frame_.push_back({Draw::Kind::Fill, 0, false, {}, rect, 0, c});
}

void SdlRenderer::drawLine(float x1, float y1, float x2, float y2, Color8 c) {
  frame_.push_back({Draw::Kind::Line, 0, false, {}, RectF{x1, y1, x2, y2}, 0, c});
}

void SdlRenderer::setClip(const RectF* rect) {
  if (rect)
    frame_.push_back({Draw::Kind::Clip, 0, false, {}, *rect, 0, {}});
  else
    frame_.push_back({Draw::Kind::NoClip, 0, false, {}, {}, 0, {}});
}

void SdlRenderer::issueAll(const std::vector<Draw>& draws) {
  // A clip left from the previous list would cut into this one.
  SDL_RenderSetClipRect(renderer_, nullptr);
  for (const Draw& d : draws) issue(d);
}

void SdlRenderer::issue(const Draw& d) {
  switch (d.kind) {
    case Draw::Kind::Clear:
      SDL_SetRenderDrawColor(renderer_, d.colour.r, d.colour.g, d.colour.b, d.colour.a);
      SDL_RenderClear(renderer_);
      break;
    case Draw::Kind::Texture: {
      SDL_Texture* tex = realise(d.texture, d.dst);
      if (!tex) break;
      // A source rectangle is in the image's pixels; the stored copy may be smaller.
      RectF src = d.src;
      if (d.hasSrc) {
        int sw = 0, sh = 0, w = 0, h = 0;
        if (storedSize(d.texture, sw, sh) && textureSize(d.texture, w, h) && sw > 0 && (sw != w || sh != h)) {
          const float fx = static_cast<float>(sw) / static_cast<float>(w),
                      fy = static_cast<float>(sh) / static_cast<float>(h);
          src = {src.x * fx, src.y * fy, src.w * fx, src.h * fy};
        }
      }
      const SDL_Rect srcRect = roundRect(src);
      SDL_FRect dstRect{d.dst.x, d.dst.y, d.dst.w, d.dst.h};
      SDL_Surface* picture = softPicture();
      if (picture && drawDirect(d, tex, d.hasSrc ? &srcRect : nullptr, dstRect, picture)) break;
      if (d.angle == 0) picture = nullptr;
      SDL_SetTextureColorMod(tex, d.colour.r, d.colour.g, d.colour.b);
      SDL_SetTextureAlphaMod(tex, d.colour.a);
      // An opaque image drawn opaque blends to its own pixels exactly; copied, it skips the mix
      // (the software renderer's stretched blend also goes through a scratch image).
      auto known = textures_.find(d.texture);
      const bool copy = d.colour.a == 255 && known != textures_.end() && known->second.opaque;
      SDL_SetTextureBlendMode(tex, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      if (PreparedCopy* ready =
              preparedCopy(d.texture, tex, d.hasSrc ? &srcRect : nullptr, dstRect, d.colour, picture != nullptr)) {
        if (picture && turnedSource(*ready)) {
          SDL_RenderFlush(renderer_);
          soft::blendTurned(picture, currentClip(picture), ready->pixels.data(), ready->w, ready->h, ready->w,
                            dstRect.x, dstRect.y, d.angle, d.colour.a);
          break;
        }
        SDL_SetTextureAlphaMod(ready->sdl, d.colour.a);
        SDL_SetTextureBlendMode(ready->sdl, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (d.angle == 0)
          SDL_RenderCopyF(renderer_, ready->sdl, nullptr, &dstRect);
        else
          SDL_RenderCopyExF(renderer_, ready->sdl, nullptr, &dstRect, d.angle, nullptr, SDL_FLIP_NONE);
        break;
      }
      // The turning path of SDL's software renderer scales the whole texture into a scratch
      // image first, whatever the clip; an unturned quad is blitted straight into the clip.
      if (d.angle == 0)
        SDL_RenderCopyF(renderer_, tex, d.hasSrc ? &srcRect : nullptr, &dstRect);
      else
        SDL_RenderCopyExF(renderer_, tex, d.hasSrc ? &srcRect : nullptr, &dstRect, d.angle, nullptr, SDL_FLIP_NONE);
      break;
    }
    case Draw::Kind::Fill: {
      SDL_SetRenderDrawColor(renderer_, d.colour.r, d.colour.g, d.colour.b, d.colour.a);
      const SDL_FRect r{d.dst.x, d.dst.y, d.dst.w, d.dst.h};
      // An opaque fill blended gives its own colour exactly; copied, it skips the per-pixel mix.
      const bool opaque = d.colour.a == 255;
      if (SDL_Surface* picture = opaque ? nullptr : softPicture()) {
        SDL_RenderFlush(renderer_);
        soft::blendFill(picture, currentClip(picture), d.dst, d.colour);
        break;
      }
      if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_RenderFillRectF(renderer_, &r);
      if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      break;
    }
    case Draw::Kind::Line:
      SDL_SetRenderDrawColor(renderer_, d.colour.r, d.colour.g, d.colour.b, d.colour.a);
      SDL_RenderDrawLineF(renderer_, d.dst.x, d.dst.y, d.dst.w, d.dst.h);
      break;
    case Draw::Kind::Clip: {
      const SDL_Rect r = roundRect(d.dst);
      SDL_RenderSetClipRect(renderer_, &r);
      break;
    }
    case Draw::Kind::NoClip:
      SDL_RenderSetClipRect(renderer_, nullptr);
      break;
  }
}

void SdlRenderer::present() {
  dropCovered(frame_);
  ahead_.forgetOlderThan(++presentCalls_ - kDecodedAheadFrames);
  if (surface_) {
    lastRepeated_ = frame_ == shown_;
    StartupTimings::framePresented(oneColour(frame_));
    shownContent_ = shownContent_ || !oneColour(frame_);
    shown_.swap(frame_);
    frame_.clear();
    ++framesPresented_;
    freeDyingTextures();
    return;
  }
  const int w = width(), h = height();
  const bool sameScreen = !dirty_ && w == shownW_ && h == shownH_;
  lastRepeated_ = w == shownW_ && h == shownH_ && frame_ == shown_;
  // Draws blended straight from their images last frame are drawn again from copies once they
  // hold still, so a repeated frame after them is not dropped.
  if (sameScreen && lastRepeated_ && lastDirectDrawn_.empty()) {
    frame_.clear();
    ++framesSkipped_;
    // The unchanged frame takes its slot as a shown one would, so a held pointer over a still
    // picture does not spin the loop, and the frame that changes the picture is shown a period
    // after the last one.
    waitForSlot(false);
    return;
  }
  SDL_Rect area{};
  if (sameScreen && keepsPicture_ && changedArea(area)) {
    redrawArea(area);
    endDirectFrame();
    trimPreparedCopies();
    shown_.swap(frame_);
    frame_.clear();
    ++framesPresented_;
    freeDyingTextures();
    return;
  }
  issueAll(frame_);
  pixelsLastDrawn_ = static_cast<long long>(w) * h;
  const bool flat = oneColour(frame_);
  shown_.swap(frame_);
  frame_.clear();
  shownW_ = w;
  shownH_ = h;
  dirty_ = false;
  // Drawn first, then held to the display's next slot, then sent: the picture reaches the window a
  // period after the last one however long this frame's own drawing took. A present with vsync
  // waits for the display itself.
  if (!vsync_) {
    SDL_RenderFlush(renderer_);
    waitForSlot(false);
  }
  SDL_RenderPresent(renderer_);
  if (vsync_) waitForSlot(true);
  endDirectFrame();
  trimPreparedCopies();
  StartupTimings::framePresented(flat);
  shownContent_ = shownContent_ || !flat;
  ++framesPresented_;
  freeDyingTextures();
}

void SdlRenderer::endDirectFrame() {
  lastDirect_.swap(thisDirect_);
  thisDirect_.clear();
  lastDirectDrawn_.swap(directDrawn_);
  directDrawn_.clear();
  lastImages_.swap(thisImages_);
  thisImages_.clear();
}

void SdlRenderer::freeDyingTextures() {
  // Only now has SDL let go of every draw of a texture destroyed during the frame; a texture the
  // kept frame still draws waits, as a screenshot may draw that frame again.
  for (auto it = dying_.begin(); it != dying_.end();) {
    const TextureId id = it->first;
    const bool kept = std::any_of(shown_.begin(), shown_.end(),
                                  [id](const Draw& d) { return d.kind == Draw::Kind::Texture && d.texture == id; });
    if (kept) {
      ++it;
      continue;
    }
    SDL_DestroyTexture(it->second);
    it = dying_.erase(it);
  }
}

bool SdlRenderer::resizeOutput(int w, int h) {
  if (!surface_ || w <= 0 || h <= 0) return false;
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) {
    EngineLog::write(std::string("Renderer: cannot make a ") + std::to_string(w) + "x" + std::to_string(h) +
                     " target: " + SDL_GetError());
    return false;
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  if (target_) SDL_DestroyTexture(target_);
  target_ = target;
  outW_ = w;
  outH_ = h;
  return true;
}

bool SdlRenderer::saveScreenshot(const std::string& pngFile) {
  if (shown_.empty()) {
    EngineLog::write("Renderer: no frame drawn yet for screenshot " + pngFile);
    return false;
  }
  if (target_) SDL_SetRenderTarget(renderer_, target_);
  issueAll(shown_);
  const bool ok = writeTarget(pngFile);
  if (target_) SDL_SetRenderTarget(renderer_, nullptr);
  // A window's back buffer now holds a frame the display has; the next frame goes out whole.
  dirty_ = true;
  return ok;
}

namespace {

// The PNG is made in memory and written in one checked step, so a full disk cannot leave a short
// or empty file reported as saved.
bool writePng(SDL_Surface* surface, const std::string& file, std::string& why) {
  if (SDL_LockSurface(surface) != 0) {
    why = SDL_GetError();
    return false;
  }
  std::string bytes;
  const bool encoded =
      encodePng(surface->w, surface->h, static_cast<const std::uint8_t*>(surface->pixels), surface->pitch, bytes, why);
  SDL_UnlockSurface(surface);
  return encoded && writeWholeFile(file, bytes, &why);
}

}  // namespace

bool SdlRenderer::writeTarget(const std::string& pngFile) {
  const int w = width(), h = height();
  if (w <= 0 || h <= 0) return false;
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) return false;
  std::string why;
  const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  if (!read) why = SDL_GetError();
  const bool ok = read && writePng(shot, pngFile, why);
  if (!ok) EngineLog::write("Renderer: cannot save screenshot " + pngFile + ": " + why);
  SDL_FreeSurface(shot);
  return ok;
}

bool savePng(const std::string& file, int w, int h, const std::uint8_t* rgba) {
  if (w <= 0 || h <= 0 || !rgba) return false;
  std::string bytes, why;
  const bool ok = encodePng(w, h, rgba, w * 4, bytes, why) && writeWholeFile(file, bytes, &why);
  if (!ok) EngineLog::write("PNG: cannot save " + file + ": " + why);
  return ok;
}

}  // namespace plat
