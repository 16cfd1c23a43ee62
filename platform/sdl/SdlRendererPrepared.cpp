// Stretched and tinted images in the software window. SDL's software renderer stretches a blended
// image into a scratch image of the drawn size (allocated and cleared) on every draw, and a tinted
// one goes through its slowest blend, pixel by pixel: the two were most of a frame's work while
// the board moves. A copy stretched and tinted once is kept instead and blended as it is, for as
// long as frames draw the image so. A size that changes every frame (a tile growing, swelling as it
// flies off) would make a copy every frame and throw it away: a draw of an image the last frame
// drew at another size or tint is blended straight from the image's own pixels in one pass, and gets its
// copy once two frames in a row draw it alike
// (the frame after such a draw is drawn again, so a settled picture is the copy's). Alpha stays
// a draw's own: fades change it every frame.
#include <algorithm>
#include <functional>
#include <iterator>

#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSoftDraw.h"

namespace plat {
namespace {

// Copies are kept while one of the last frames drew them: a moving board keeps its copies, the
// sizes a growing tile passes through go at once.
constexpr long long kPreparedKeepFrames = 2;
// An image's own pixels, read for drawing it at sizes no copy is kept for, are kept while its
// animation lasts, and go a couple of seconds after its last such draw.
constexpr long long kSourceKeepFrames = 120;

}  // namespace

std::size_t SdlRenderer::PreparedKeyHash::operator()(const PreparedKey& k) const {
  std::size_t h = std::hash<TextureId>()(k.id);
  for (int v : {k.srcX, k.srcY, k.srcW, k.srcH, k.w, k.h, static_cast<int>(k.tint)})
    h = h * 1000003u ^ std::hash<int>()(v);
  return h;
}

bool SdlRenderer::preparedKey(TextureId id, SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect& dst, Color8 tint,
                              bool always, PreparedKey& key) const {
  if (!software_) return false;
  // The sizes SDL would draw at: it cuts the fractions off.
  const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
  int texW = 0, texH = 0;
  if (w <= 0 || h <= 0 || SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH) != 0) return false;
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255;
  if (!always && !tinted && (src ? src->w : texW) == w && (src ? src->h : texH) == h) return false;
  key = PreparedKey{id,
                    src ? src->x : -1,
                    src ? src->y : -1,
                    src ? src->w : -1,
                    src ? src->h : -1,
                    w,
                    h,
                    static_cast<std::uint32_t>(tint.r) << 16 | static_cast<std::uint32_t>(tint.g) << 8 | tint.b};
  return true;
}

SdlRenderer::PreparedCopy* SdlRenderer::preparedCopy(TextureId id, SDL_Texture* tex, const SDL_Rect* src,
                                                     SDL_FRect& dst, Color8 tint, bool always) {
  PreparedKey key{};
  if (!preparedKey(id, tex, src, dst, tint, always, key)) return nullptr;
  const int w = key.w, h = key.h;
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
  const bool read =
      SDL_SetRenderTarget(renderer_, copy.sdl) == 0 &&
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, copy.pixels.data(), copy.w * 4) == 0;
  SDL_SetRenderTarget(renderer_, target);
  if (!read) copy.pixels.clear();
  return read;
}

bool SdlRenderer::drawDirect(const Draw& d, SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect& dst,
                             SDL_Surface* picture) {
  PreparedKey key{};
  if (!preparedKey(d.texture, tex, src, dst, d.colour, d.angle != 0, key)) return false;
  // Only an image the last frame drew at some other size or tint is taken to be changing: an image
  // that has just come on screen gets its copy at once, as it probably stays as it is. A copy
  // kept, or the same draw as last frame's: the draw has settled, and is drawn from a copy (made
  // now), as a still screen always was.
  PreparedKey image = key;
  image.w = image.h = 0;
  image.tint = 0;
  const bool drawnBefore = lastImages_.count(image) != 0;
  thisImages_.insert(image);
  if (!drawnBefore || prepared_.count(key) || lastDirect_.count(key)) return false;
  const SourcePixels* source = sourcePixels(d.texture, tex);
  if (!source) return false;
  soft::Image pixels{source->pixels.data(), source->w, source->h, source->w};
  if (src) {
    const int x0 = std::max(0, src->x), y0 = std::max(0, src->y);
    const int x1 = std::min(source->w, src->x + src->w), y1 = std::min(source->h, src->y + src->h);
    pixels = {source->pixels.data() + static_cast<std::ptrdiff_t>(y0) * source->w + x0, x1 - x0, y1 - y0, source->w};
  }
  if (pixels.w < 2 || pixels.h < 2) return false;
  SDL_RenderFlush(renderer_);
  // A turned draw keeps the whole-pixel size its kept copy would have.
  const RectF to{dst.x, dst.y, d.angle != 0 ? static_cast<float>(key.w) : dst.w,
                 d.angle != 0 ? static_cast<float>(key.h) : dst.h};
  soft::blendImage(picture, currentClip(picture), pixels, to, d.angle, d.colour);
  thisDirect_.insert(key);
  directDrawn_.push_back({d.dst, d.angle});
  return true;
}

const SdlRenderer::SourcePixels* SdlRenderer::sourcePixels(TextureId id, SDL_Texture* tex) {
  auto found = sources_.find(id);
  if (found != sources_.end()) {
    found->second.usedAt = presentCalls_;
    return &found->second;
  }
  int w = 0, h = 0;
  if (SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) != 0 || w < 2 || h < 2) return nullptr;
  // A stored image cannot be read where it is: it is copied once as it is into an image that can.
  SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!copy) return nullptr;
  SourcePixels source{std::vector<std::uint32_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)), w, h,
                      presentCalls_};
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  const bool read =
      SDL_SetRenderTarget(renderer_, copy) == 0 && SDL_RenderCopy(renderer_, tex, nullptr, nullptr) == 0 &&
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, source.pixels.data(), w * 4) == 0;
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_DestroyTexture(copy);
  if (!read) return nullptr;
  return &sources_.emplace(id, std::move(source)).first->second;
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
  sources_.erase(id);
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
  for (auto it = sources_.begin(); it != sources_.end();)
    it = presentCalls_ - it->second.usedAt < kSourceKeepFrames ? std::next(it) : sources_.erase(it);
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
