// Stretched and tinted images in the software window. SDL's software renderer stretches a blended
// image into a scratch image of the drawn size (allocated and cleared) on every draw, and a tinted
// one goes through its slowest blend, pixel by pixel: the two were most of a frame's work while
// the board moves. A copy stretched and tinted once is kept instead and blended as it is, for as
// long as frames draw the image so; a size that changes every frame (a tile growing) costs what
// SDL's own road cost. Alpha stays a draw's own: fades change it every frame.
#include <functional>

#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSoftDraw.h"

namespace plat {
namespace {

// Copies are kept while one of the last frames drew them: a moving board keeps its copies, the
// sizes a growing tile passes through go at once.
constexpr long long kPreparedKeepFrames = 2;

}  // namespace

std::size_t SdlRenderer::PreparedKeyHash::operator()(const PreparedKey& k) const {
  std::size_t h = std::hash<TextureId>()(k.id);
  for (int v : {k.srcX, k.srcY, k.srcW, k.srcH, k.w, k.h, static_cast<int>(k.tint)}) h = h * 1000003u ^ std::hash<int>()(v);
  return h;
}

SdlRenderer::PreparedCopy* SdlRenderer::preparedCopy(TextureId id, SDL_Texture* tex, const SDL_Rect* src, SDL_FRect& dst,
                                                     Color8 tint, bool always) {
  if (!software_) return nullptr;
  // The sizes SDL would draw at: it cuts the fractions off.
  const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
  int texW = 0, texH = 0;
  if (w <= 0 || h <= 0 || SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH) != 0) return nullptr;
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255;
  if (!always && !tinted && (src ? src->w : texW) == w && (src ? src->h : texH) == h) return nullptr;
  const PreparedKey key{id, src ? src->x : -1, src ? src->y : -1, src ? src->w : -1, src ? src->h : -1, w, h,
                        static_cast<std::uint32_t>(tint.r) << 16 | static_cast<std::uint32_t>(tint.g) << 8 | tint.b};
  auto found = prepared_.find(key);
  if (found == prepared_.end()) {
    Uint32 format = 0;
    SDL_QueryTexture(tex, &format, nullptr, nullptr, nullptr);
    SDL_Texture* copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, copy) != 0) {
      SDL_DestroyTexture(copy);
      return nullptr;
    }
    // Every pixel as it is, alpha too: the copy is blended (or copied) when drawn.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderCopy(renderer_, tex, src, nullptr);
    // Back on the window, with the clip the frame had set.
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);  // a turned draw still filters
    found = prepared_.emplace(key, PreparedCopy{copy, w, h, 0, {}}).first;
  }
  found->second.drawnAt = presentCalls_;
  dst.w = static_cast<float>(w);
  dst.h = static_cast<float>(h);
  return &found->second;
}

bool SdlRenderer::turnedSource(PreparedCopy& copy) {
  if (!copy.pixels.empty()) return true;
  copy.pixels.resize(static_cast<std::size_t>(copy.w) * static_cast<std::size_t>(copy.h));
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  const bool read = SDL_SetRenderTarget(renderer_, copy.sdl) == 0 &&
                    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, copy.pixels.data(), copy.w * 4) == 0;
  SDL_SetRenderTarget(renderer_, target);
  if (!read) copy.pixels.clear();
  return read;
}

SDL_Surface* SdlRenderer::softPicture() const {
  if (!software_) return nullptr;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  SDL_Surface* picture = window ? SDL_GetWindowSurface(window) : nullptr;
  return soft::drawsOn(picture) ? picture : nullptr;
}

SDL_Rect SdlRenderer::currentClip(const SDL_Surface* picture) const {
  SDL_Rect clip{0, 0, picture->w, picture->h};
  if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
  return clip;
}

void SdlRenderer::dropPreparedCopies(TextureId id) {
  for (auto it = prepared_.begin(); it != prepared_.end();) {
    if (it->first.id != id) {
      ++it;
      continue;
    }
    SDL_DestroyTexture(it->second.sdl);
    it = prepared_.erase(it);
  }
}

void SdlRenderer::trimPreparedCopies() {
  for (auto it = prepared_.begin(); it != prepared_.end();) {
    if (presentCalls_ - it->second.drawnAt < kPreparedKeepFrames) {
      ++it;
      continue;
    }
    SDL_DestroyTexture(it->second.sdl);
    it = prepared_.erase(it);
  }
}

}  // namespace plat
