// SDL renderer calls behind the platform's Renderer. Every texture blends with straight alpha and
// linear filtering; tint goes through colour and alpha modulation, so one draw call serves sprites,
// UI images and text.
#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <cmath>

#include "platform/Log.h"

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
}

SdlRenderer::~SdlRenderer() {
  for (auto& [id, tex] : textures_) SDL_DestroyTexture(tex);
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
  SDL_DestroyTexture(it->second);
  textures_.erase(it);
}

void SdlRenderer::clear(Color8 c) {
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::drawTexture(TextureId id, const RectF* src, const RectF& dst, float angleDegrees, Color8 tint) {
  auto it = textures_.find(id);
  if (it == textures_.end() || tint.a == 0) return;
  SDL_Texture* tex = it->second;
  SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(tex, tint.a);
  SDL_Rect srcRect{};
  if (src) srcRect = roundRect(*src);
  const SDL_FRect dstRect{dst.x, dst.y, dst.w, dst.h};
  SDL_RenderCopyExF(renderer_, tex, src ? &srcRect : nullptr, &dstRect, angleDegrees, nullptr, SDL_FLIP_NONE);
}

void SdlRenderer::fillRect(const RectF& rect, Color8 c) {
  if (c.a == 0) return;
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
  SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderer::drawLine(float x1, float y1, float x2, float y2, Color8 c) {
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderDrawLineF(renderer_, x1, y1, x2, y2);
}

void SdlRenderer::setClip(const RectF* rect) {
  if (!rect) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect r = roundRect(*rect);
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::present() {
  if (!pendingScreenshot_.empty()) {
    writeTarget(pendingScreenshot_);
    pendingScreenshot_.clear();
  }
  SDL_RenderPresent(renderer_);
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
