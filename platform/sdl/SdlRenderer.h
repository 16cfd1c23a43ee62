// The 2D renderer both backends draw with: SDL's renderer API, on a window (accelerated with vsync,
// software as the fallback) or on an RGBA surface (the headless backend's software renderer).
// Textures live in a table of ids so no SDL type leaks into the platform interface. An image file
// is only measured when loaded; it is decoded when first drawn, and stored at the size it is
// drawn (halved while that still leaves a margin), so a scene pays for what it shows.
#pragma once
#include <SDL.h>

#include <chrono>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/Renderer.h"
#include "platform/sdl/SdlDecodeAhead.h"

namespace plat {

class SdlRenderer : public Renderer {
 public:
  // Takes ownership of renderer. surface: the target of an off-screen software renderer (owned
  // too), or null for a window renderer.
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  int width() const override;
  int height() const override;
  TextureId createTexture(int w, int h, const std::uint8_t* rgba) override;
  TextureId loadTexture(const std::string& pngFile) override;
  bool textureSize(TextureId id, int& w, int& h) const override;
  void destroyTexture(TextureId id) override;
  void clear(Color8 colour) override;
  void drawTexture(TextureId id, const RectF* src, const RectF& dst, float angleDegrees, Color8 tint) override;
  void fillRect(const RectF& rect, Color8 colour) override;
  void drawLine(float x1, float y1, float x2, float y2, Color8 colour) override;
  void setClip(const RectF* rect) override;
  // Both kinds keep each frame's draws as a list. A window renderer hands a frame to SDL only when
  // it differs from the picture on screen: an idle game still runs a frame now and then (a timer,
  // a held pointer), and redrawing an unchanged picture costs real CPU in software. An off-screen
  // renderer draws nothing at all until a screenshot asks for pixels, so a headless run costs what
  // the game logic costs (and an image file is not even decoded until then).
  void present() override;
  // Frames presented before the pace is kept: the start-up scene's frame and the next screen's
  // covered frame before its fade begins.
  static constexpr long long kUnpacedFirstFrames = 3;
  // Draws the last presented frame again into the target and writes it.
  bool saveScreenshot(const std::string& pngFile) override;

  // Window renderer: forces the next frame out (window exposed, resized...).
  void invalidate() { dirty_ = true; }
  // Off-screen renderer: a new output size in pixels. False when no target of that size could be made.
  bool resizeOutput(int w, int h);
  // Frames handed to SDL and presented (off-screen: kept), and frames dropped as unchanged.
  long long framesPresented() const { return framesPresented_; }
  // The last presented frame drew exactly what the one before it drew.
  bool lastFrameRepeated() const { return lastRepeated_; }
  long long framesSkipped() const { return framesSkipped_; }
  // A presented frame showed more than one flat colour.
  bool shownContent() const { return shownContent_; }
  void decodeSoon(TextureId id) override;
  // A software window renderer keeps its picture between frames, so when only a small part of the
  // draws changed (a pulsing button on a still board) only that part is drawn again and sent to
  // the window. Pixels drawn by the last presented frame.
  long long pixelsLastDrawn() const { return pixelsLastDrawn_; }

  // Takes a converted surface (any format) and makes a texture of it; the surface stays the caller's.
  TextureId textureFromSurface(SDL_Surface* surface);
  SDL_Renderer* sdl() const { return renderer_; }
  // Pixels held by decoded image files, and their size as stored (0 x 0 before the first draw).
  // Pixels decoded ahead and not drawn yet are counted apart.
  std::size_t decodedImagePixels() const;
  std::size_t pixelsDecodedAhead() const { return ahead_.heldPixels(); }
  bool storedSize(TextureId id, int& w, int& h) const;

 private:
  struct Draw {
    enum class Kind : std::uint8_t { Clear, Texture, Fill, Line, Clip, NoClip } kind;
    TextureId texture = 0;
    bool hasSrc = false;
    RectF src, dst;  // a line keeps its ends in dst as (x1, y1, x2, y2)
    float angle = 0;
    Color8 colour;
    bool operator==(const Draw&) const = default;
  };
  struct Texture {
    SDL_Texture* sdl = nullptr;
    int w = 0, h = 0;  // the image's own size, the one layout sees
    int storedW = 0, storedH = 0;
    std::string file;  // decoded on first draw; empty for textures made from pixels
    bool failed = false;
    bool opaque = false;  // every stored pixel has full alpha
  };
  // Drops every draw that a later opaque draw of the whole output hides, so covered images are
  // neither decoded nor drawn (a screen under an opaque fade costs one fill). A covering fill
  // becomes a clear: both set every pixel, and a clear needs no blending.
  void dropCovered(std::vector<Draw>& draws) const;
  // The frame is one colour over the whole output: it shows nothing yet.
  static bool oneColour(const std::vector<Draw>& draws);
  void issue(const Draw& d);
  void issueAll(const std::vector<Draw>& draws);
  // The screen area where frame_ differs from shown_, or false when all of it must be drawn.
  bool changedArea(SDL_Rect& area) const;
  void redrawArea(const SDL_Rect& area);
  // A window renderer holds each frame until the display's next slot, a period after the one
  // before, so pictures reach the window evenly however long each frame's own work took; a frame
  // dropped as unchanged takes its slot too. displayWaited: vsync already held this one, so only
  // its slot is noted. The page's browser paces its frames itself.
  void waitForSlot(bool displayWaited);
  double displayPeriod() const;
  void freeDyingTextures();
  SDL_Texture* realise(TextureId id, const RectF& dst);
  // opaque: set to whether every pixel of rgba has full alpha.
  SDL_Texture* upload(SDL_Surface* rgba, bool& opaque);
  // Software window: tex (src of it, or all) stretched once to the size dst is drawn at and
  // tinted by tint's colour (not its alpha), kept while frames keep drawing it so, instead of
  // stretched and tinted again by every frame. dst's size becomes the copy's. Null where there is
  // nothing to stretch or tint, or off the software window.
  struct PreparedCopy;
  // always: make one even at the same size untinted (a turned draw reads its pixels).
  PreparedCopy* preparedCopy(TextureId id, SDL_Texture* tex, const SDL_Rect* src, SDL_FRect& dst, Color8 tint,
                             bool always);
  // The copy's pixels read back once, for drawing it turned; false when they cannot be read.
  bool turnedSource(PreparedCopy& copy);
  struct PreparedKey;
  // The key of tex's (src's) copy drawn at dst's size and tint's colour; false when the draw needs
  // no copy (drawn as it is, or off the software window).
  bool preparedKey(TextureId id, SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect& dst, Color8 tint, bool always,
                   PreparedKey& key) const;
  // Software window: d (of tex, src of it in stored pixels, at dst) blended straight into picture
  // when it needs stretching, tinting or turning and neither a kept copy nor the last frame has it
  // at this size and tint, and the last frame drew it at some other size or tint. False when it
  // is left to the copies.
  bool drawDirect(const Draw& d, SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect& dst, SDL_Surface* picture);
  struct SourcePixels {
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, the stored image as it is
    int w = 0, h = 0;
    long long usedAt = 0;  // presentCalls_
  };
  // tex's stored pixels, read once; null when they cannot be read.
  const SourcePixels* sourcePixels(TextureId id, SDL_Texture* tex);
  // Software window: its picture, when soft:: can draw on it (see SdlSoftDraw.h); else null.
  SDL_Surface* softPicture() const;
  // The clip the renderer draws within now, on picture.
  SDL_Rect currentClip(const SDL_Surface* picture) const;
  void dropPreparedCopies(TextureId id);
  // After a frame is drawn: copies the last few frames did not draw go.
  void trimPreparedCopies();
  bool writeTarget(const std::string& pngFile);
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Texture* target_ = nullptr;  // off-screen after a resize: drawn into instead of the surface
  int outW_ = 0, outH_ = 0;        // off-screen output size
  std::unordered_map<TextureId, Texture> textures_;
  TextureId nextId_ = 1;
  bool dirty_ = true;
  std::vector<Draw> frame_, shown_;
  // Textures destroyed while a kept frame still draws them; freed once no kept frame does.
  std::unordered_map<TextureId, SDL_Texture*> dying_;
  int shownW_ = 0, shownH_ = 0;
  long long framesPresented_ = 0, framesSkipped_ = 0;
  bool vsync_ = false;
  bool keepsPicture_ = false;  // software drawing into memory that outlives the present
  bool software_ = false;      // SDL's software renderer on a window (or a surface of the caller's)
  long long pixelsLastDrawn_ = 0;
  bool lastRepeated_ = false;
  bool shownContent_ = false;
  std::chrono::steady_clock::time_point nextSlot_{};  // when the display may take the next frame
  DecodeAhead ahead_;
  // Stored pixel layouts: the window's own in software (see the constructor), else RGBA.
  Uint32 alphaFormat_ = SDL_PIXELFORMAT_RGBA32, opaqueFormat_ = SDL_PIXELFORMAT_RGBA32;
  struct PreparedKey {
    TextureId id;
    int srcX, srcY, srcW, srcH;  // all -1: the whole texture
    int w, h;
    std::uint32_t tint;  // 0xRRGGBB
    bool operator==(const PreparedKey&) const = default;
  };
  struct PreparedKeyHash {
    std::size_t operator()(const PreparedKey& k) const;
  };
  struct PreparedCopy {
    SDL_Texture* sdl = nullptr;
    int w = 0, h = 0;
    long long drawnAt = 0;              // presentCalls_ of the last frame that drew it
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, read back for turned draws
  };
  std::unordered_map<PreparedKey, PreparedCopy, PreparedKeyHash> prepared_;
  std::unordered_map<TextureId, SourcePixels> sources_;
  // Draws blended straight from their images in this frame and the last presented one: their keys,
  // and where they lie (a rectangle and its turn).
  std::unordered_set<PreparedKey, PreparedKeyHash> thisDirect_, lastDirect_;
  std::vector<std::pair<RectF, float>> directDrawn_, lastDirectDrawn_;
  // The images (with their source part; no size, no tint) drawn needing a copy, this frame and last.
  std::unordered_set<PreparedKey, PreparedKeyHash> thisImages_, lastImages_;
  // After a frame is handed to SDL: this frame's straight draws become the last frame's.
  void endDirectFrame();
  long long presentCalls_ = 0;  // every frame handed over, shown or dropped as unchanged: the clock of ahead_
};

}  // namespace plat
