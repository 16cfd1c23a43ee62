/*
 * Builds an SDL software renderer over an in-memory surface, puts the fonts on top of it, and
 * hands both out behind an interface free of SDL types; the factory at the end returns only
 * objects whose start succeeded, so the accessors can dereference without a check.
 */
#include "platform/sdl/SdlPictures.h"

#include <SDL.h>

#include <string>

#include "platform/Log.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSession.h"

namespace plat {
namespace {

class SdlOffscreen : public OffscreenPictures {
 public:
  // The session comes first and goes last: SDL stays started while the renderer and fonts live.
  SdlOffscreen() : session_(0) {}
  ~SdlOffscreen() override {
    // The fonts were built on the renderer, so they go before it.
    fonts_.reset();
    renderer_.reset();
  }
  bool start(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!r) {
      EngineLog::write(std::string("Headless: no software renderer: ") + SDL_GetError());
      // Still owned here: only a constructed SdlRenderer takes over the surface and frees it.
      if (surface) SDL_FreeSurface(surface);
      return false;
    }
    renderer_ = std::make_unique<SdlRenderer>(r, surface);
    fonts_ = std::make_unique<SdlFonts>(*renderer_);
    return true;
  }
  Renderer& renderer() override { return *renderer_; }
  Fonts& fonts() override { return *fonts_; }
  // Draws then go to a new target texture, not the surface; a zero or negative size returns false.
  bool resizeOutput(int w, int h) override { return renderer_->resizeOutput(w, h); }
  bool lastFrameRepeated() const override { return renderer_->lastFrameRepeated(); }

 private:
  SdlSession session_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<SdlFonts> fonts_;
};

}  // namespace

std::unique_ptr<OffscreenPictures> makeOffscreenPictures(int width, int height) {
  auto pictures = std::make_unique<SdlOffscreen>();
  // On failure the half-started object is destroyed here, with its session.
  if (!pictures->start(width, height)) return nullptr;
  return pictures;
}

}  // namespace plat
