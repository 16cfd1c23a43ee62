// SDL renderer calls behind the platform's Renderer. Every texture blends with straight alpha and
// linear filtering; tint goes through colour and alpha modulation, so one draw call serves sprites,
// UI images and text.
#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <cmath>

#include "platform/Log.h"
#include "platform/StartupTimings.h"

namespace plat {
namespace {

SDL_Rect roundRect(const RectF& r) {
  const int x0 = static_cast<int>(std::lround(r.x));
  const int y0 = static_cast<int>(std::lround(r.y));
  const int x1 = static_cast<int>(std::lround(r.x + r.w));
  const int y1 = static_cast<int>(std::lround(r.y + r.h));
  return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

void SdlRenderer::setSkipUnchangedFrames(bool on) { skipUnchanged_ = on; }

void SdlRenderer::holdToDisplayPace() {
  int hz = 0;
  SDL_DisplayMode mode{};
  if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) {
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) hz = mode.refresh_rate;
  }
  if (hz <= 0) hz = 60;
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 period = freq / static_cast<Uint64>(hz);
  const Uint64 now = SDL_GetPerformanceCounter();
  if (lastFrameEnd_ != 0 && now - lastFrameEnd_ < period) {
    const Uint64 ms = (period - (now - lastFrameEnd_)) * 1000 / freq;
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
  }
  lastFrameEnd_ = SDL_GetPerformanceCounter();
}

SdlRenderer::~SdlRenderer() {
  for (auto& [id, tex] : textures_) SDL_DestroyTexture(tex);
  for (auto& [id, tex] : dying_) SDL_DestroyTexture(tex);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

int SdlRenderer::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderer::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

TextureId SdlRenderer::createTexture(int w, int h, const std::uint8_t* rgba) {
  if (w <= 0 || h <= 0 || !rgba) return 0;
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!tex) {
    EngineLog::write(std::string("Renderer: cannot create texture: ") + SDL_GetError());
    return 0;
  }
  SDL_UpdateTexture(tex, nullptr, rgba, w * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  const TextureId id = nextId_++;
  textures_[id] = tex;
  return id;
}

TextureId SdlRenderer::textureFromSurface(SDL_Surface* surface) {
  if (!surface) return 0;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return 0;
  TextureId id = 0;
  if (SDL_LockSurface(rgba) == 0) {
    // Rows may be padded; createTexture wants them packed.
    if (rgba->pitch == rgba->w * 4) {
      id = createTexture(rgba->w, rgba->h, static_cast<const std::uint8_t*>(rgba->pixels));
    } else {
      std::string packed(static_cast<std::size_t>(rgba->w) * rgba->h * 4, '\0');
      for (int y = 0; y < rgba->h; ++y)
        SDL_memcpy(packed.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                   static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                   static_cast<std::size_t>(rgba->w) * 4);
      id = createTexture(rgba->w, rgba->h, reinterpret_cast<const std::uint8_t*>(packed.data()));
    }
    SDL_UnlockSurface(rgba);
  }
  SDL_FreeSurface(rgba);
  return id;
}

TextureId SdlRenderer::loadTexture(const std::string& pngFile) {
  SDL_Surface* surface = IMG_Load(pngFile.c_str());
  if (!surface) {
    EngineLog::write("Renderer: cannot load image " + pngFile + ": " + IMG_GetError());
    return 0;
  }
  TextureId id = textureFromSurface(surface);
  SDL_FreeSurface(surface);
  return id;
}

bool SdlRenderer::textureSize(TextureId id, int& w, int& h) const {
  auto it = textures_.find(id);
  if (it == textures_.end()) return false;
  return SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h) == 0;
}

void SdlRenderer::destroyTexture(TextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  if (skipUnchanged_) {
    // The picture on screen loses a part: it has to be drawn again even if the draws stay the same.
    for (const Draw& d : shown_)
      if (d.kind == Draw::Kind::Texture && d.texture == id) dirty_ = true;
    dying_.emplace(id, it->second);
  } else {
    SDL_DestroyTexture(it->second);
  }
  textures_.erase(it);
}

SDL_Texture* SdlRenderer::lookup(TextureId id) const {
  if (auto it = textures_.find(id); it != textures_.end()) return it->second;
  if (auto it = dying_.find(id); it != dying_.end()) return it->second;
  return nullptr;
}

void SdlRenderer::clear(Color8 c) { submit({Draw::Kind::Clear, 0, false, {}, {}, 0, c}); }

void SdlRenderer::drawTexture(TextureId id, const RectF* src, const RectF& dst, float angleDegrees, Color8 tint) {
  if (!textures_.count(id) || tint.a == 0) return;
  submit({Draw::Kind::Texture, id, src != nullptr, src ? *src : RectF{}, dst, angleDegrees, tint});
}

void SdlRenderer::fillRect(const RectF& rect, Color8 c) {
  if (c.a == 0) return;
  submit({Draw::Kind::Fill, 0, false, {}, rect, 0, c});
}

void SdlRenderer::drawLine(float x1, float y1, float x2, float y2, Color8 c) {
  submit({Draw::Kind::Line, 0, false, {}, RectF{x1, y1, x2, y2}, 0, c});
}

void SdlRenderer::setClip(const RectF* rect) {
  if (rect) submit({Draw::Kind::Clip, 0, false, {}, *rect, 0, {}});
  else submit({Draw::Kind::NoClip, 0, false, {}, {}, 0, {}});
}

void SdlRenderer::submit(const Draw& d) {
  if (skipUnchanged_) frame_.push_back(d);
  else issue(d);
}

void SdlRenderer::issue(const Draw& d) {
  switch (d.kind) {
    case Draw::Kind::Clear:
      SDL_SetRenderDrawColor(renderer_, d.colour.r, d.colour.g, d.colour.b, d.colour.a);
      SDL_RenderClear(renderer_);
      break;
    case Draw::Kind::Texture: {
      SDL_Texture* tex = lookup(d.texture);
      if (!tex) break;
      SDL_SetTextureColorMod(tex, d.colour.r, d.colour.g, d.colour.b);
      SDL_SetTextureAlphaMod(tex, d.colour.a);
      const SDL_Rect srcRect = roundRect(d.src);
      const SDL_FRect dstRect{d.dst.x, d.dst.y, d.dst.w, d.dst.h};
      SDL_RenderCopyExF(renderer_, tex, d.hasSrc ? &srcRect : nullptr, &dstRect, d.angle, nullptr, SDL_FLIP_NONE);
      break;
    }
    case Draw::Kind::Fill: {
      SDL_SetRenderDrawColor(renderer_, d.colour.r, d.colour.g, d.colour.b, d.colour.a);
      const SDL_FRect r{d.dst.x, d.dst.y, d.dst.w, d.dst.h};
      SDL_RenderFillRectF(renderer_, &r);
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
    case Draw::Kind::NoClip: SDL_RenderSetClipRect(renderer_, nullptr); break;
  }
}

void SdlRenderer::present() {
  bool unchanged = false;
  if (skipUnchanged_) {
    const int w = width(), h = height();
    unchanged = !dirty_ && pendingScreenshot_.empty() && w == shownW_ && h == shownH_ && frame_ == shown_;
    if (!unchanged) {
      for (const Draw& d : frame_) issue(d);
      shown_.swap(frame_);
      shownW_ = w;
      shownH_ = h;
      dirty_ = false;
    }
    frame_.clear();
  }
  if (unchanged) {
    ++framesSkipped_;
    holdToDisplayPace();
  } else {
    if (!pendingScreenshot_.empty()) {
      writeTarget(pendingScreenshot_);
      pendingScreenshot_.clear();
    }
    SDL_RenderPresent(renderer_);
    StartupTimings::framePresented();
    ++framesPresented_;
    if (skipUnchanged_ && !vsync_) holdToDisplayPace();
    else lastFrameEnd_ = SDL_GetPerformanceCounter();
  }
  // Only now has SDL let go of every draw of a texture destroyed during the frame.
  for (auto& [id, tex] : dying_) SDL_DestroyTexture(tex);
  dying_.clear();
}

bool SdlRenderer::saveScreenshot(const std::string& pngFile) {
  if (surface_) return writeTarget(pngFile);
  pendingScreenshot_ = pngFile;
  return true;
}

bool SdlRenderer::writeTarget(const std::string& pngFile) {
  const int w = width(), h = height();
  if (w <= 0 || h <= 0) return false;
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) return false;
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
            IMG_SavePNG(shot, pngFile.c_str()) == 0;
  if (!ok) EngineLog::write("Renderer: cannot save screenshot " + pngFile + ": " + SDL_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

bool savePng(const std::string& file, int w, int h, const std::uint8_t* rgba) {
  if (w <= 0 || h <= 0 || !rgba) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), w, h, 32, w * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace plat
