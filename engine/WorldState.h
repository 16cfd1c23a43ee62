// The world's inside: object lists, per-kind component registries, frame times, timed sequences,
// delayed calls and render caches. Only engine/*.cpp include this; game code goes through World.h.
#pragma once
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/World.h"
#include "platform/Platform.h"

namespace eng {

class SpriteRenderer;
class Camera;
class BoxCollider2D;
class Canvas;
class UiButton;
class UiImage;
class Animator;

struct CoroutineEntry {
  Component* owner = nullptr;
  Coroutine routine;
  std::uint64_t suspendFrame = 0;  // frame in which it last suspended
  bool cancelled = false;
};

struct InvokeEntry {
  Component* owner = nullptr;
  std::function<void()> fn;
  double remainingSeconds = 0;  // game time
  std::uint64_t suspendFrame = 0;
  bool finished = false;
};

struct TextTexture {
  plat::TextureId id = 0;
  int w = 0, h = 0;
  std::uint64_t lastUsedFrame = 0;
};

struct DebugLine {
  Vec3 from, to;
  Color colour;
  double remainingSeconds = 0;  // real time
  bool drawn = false;
};

struct SceneEntry {
  std::string name;
  int buildIndex = -1;
  SceneBuilder builder;
};

struct World::State {
  explicit State(plat::Platform& p) : platform(p) {}

  plat::Platform& platform;

  // --- objects ---
  std::vector<std::unique_ptr<GameObject>> objects;  // creation order, templates included
  std::vector<Component*> components;                // attach order
  std::vector<SpriteRenderer*> sprites;
  std::vector<Camera*> cameras;
  std::vector<BoxCollider2D*> colliders;
  std::vector<Canvas*> canvases;
  std::vector<UiButton*> buttons;
  std::vector<Animator*> animators;
  // sprites in drawing order, carried over between frames (Render.cpp); stale when the list changed.
  std::vector<SpriteRenderer*> spriteOrder;
  bool spriteOrderStale = true;
  std::vector<GameObject*> pendingDestroy;
  std::uint64_t nextObjectId = 0;
  std::uint64_t nextComponentSeq = 0;
  int lifecycleSuspended = 0;  // > 0 while a copy is being assembled
  bool anyDead = false;
  bool inFrame = false;
  // A save asked for during the frame's game code, written once before the frame is drawn.
  bool prefsSavePending = false;
  void flushPendingPrefs() {
    if (!prefsSavePending) return;
    prefsSavePending = false;
    if (platform.prefs) platform.prefs->flush();
  }
  int busy = 0;  // > 0 while game code runs outside a frame (scene builders, sequences): no freeing then

  // --- scenes ---
  std::vector<SceneEntry> scenes;
  std::optional<std::string> pendingScene;
  std::string activeSceneName;
  int activeSceneIndex = -1;

  // --- time ---
  std::uint64_t frameCount = 0;
  float deltaTime = 0, unscaledDeltaTime = 0, smoothDeltaTime = 0;
  float timeScale = 1;
  double time = 0, unscaledTime = 0;
  int targetFrameRate = -1;
  static constexpr int kSmoothFrames = 10;
  std::array<float, kSmoothFrames> recentDeltas{};
  int recentCount = 0, recentNext = 0;

  // --- input ---
  plat::FrameInput input;
  bool pressTakenByUi = false;
  bool clearUiPressNextFrame = false;
  Ref<UiButton> pressedButton;
  Ref<UiButton> pressedVisual;  // pressed and still under the pointer
  // The menu focus (UiFocus.cpp).
  Ref<UiButton> focusedButton;
  Ref<UiButton> preferredButton;
  bool focusShown = false;
  bool preferredPending = false;  // named by the screen and not yet focused
  std::uint64_t keysClaimedFrame = 0;

  // --- sequences ---
  std::vector<std::unique_ptr<CoroutineEntry>> coroutines;
  std::vector<std::unique_ptr<InvokeEntry>> invokes;

  // --- pacing ---
  bool keepAwake = false;
  std::uint64_t pictureHash = 0, lastPictureHash = 0;  // of everything drawn this frame / the last
  bool pictureChanged = true;
  bool outsideWaited = false;            // the outside waited, as allowed, before this frame
  double recentFrameSeconds = 1.0 / 60;  // real length of a recent frame that followed no wait
  int lastScreenW = -1, lastScreenH = -1;

  // --- run state ---
  bool quit = false;
  bool quitFlushed = false;

  std::vector<DebugLine> debugLines;

  // --- caches ---
  std::map<std::string, SpriteAsset> spriteCache;
  std::map<std::string, plat::ClipId> clipCache;
  std::map<std::pair<std::string, int>, plat::FontId> fontCache;
  std::unordered_map<std::string, TextTexture> textCache;
  plat::TextureId whiteTexture = 0;
  bool whiteTextureTried = false;

  // --- per-frame scratch (Ui.cpp), kept so a frame's canvas walk allocates nothing ---
  std::vector<Canvas*> rootCanvasScratch;
  std::vector<std::pair<const UiImage*, Color>> tintScratch;  // button tint per target image
  std::string textKeyScratch;

  // --- lifecycle (Object.cpp) ---
  void registerComponent(Component& c);
  void awakeAndEnable(Component& c);
  void disableComponent(Component& c);
  void activateTree(GameObject& o);
  void deactivateTree(GameObject& o);
  void destroyNow(GameObject& o);
  void sweep();     // destroys what destroy() marked, then frees the dead
  void freeDead();  // memory of destroyed objects; never while a frame walks the lists
  void cancelCoroutinesOf(const Component* c);
  void cancelInvokesOf(const Component* c);
  void startCoroutine(Component& owner, Coroutine&& routine);
  void stepCoroutines(bool endOfFramePass);
  void stepInvokes();
  void compactSequences();
  // Real seconds until the first timed wait, delayed call or debug line falls due; 0 when one waits
  // for a frame; World::kNoFrameDue when none is pending.
  double secondsUntilSequencesDue() const;
  // Runs waits, delayed calls and debug lines on by a stretch of real time in which no frame ran.
  void creditIdle(double realSeconds);

  // --- frames and scenes (World.cpp) ---
  void loadPendingOrNamed(const std::string& name);
  static GameObject* copyTree(World& w, const GameObject& src, GameObject* parent, bool rootCopy);

  // --- drawing and UI (Render.cpp, Ui.cpp) ---
  void drawWorld();
  void expireDebugLines();  // at the start of a frame, once its time is known
  void drawCanvases();
  void handlePointer();
  // The usable button a press at (x, y) would reach, or null.
  UiButton* buttonAt(float x, float y);
  void settleFocus();
  void handleFocusKeys();
  void drawFocus();
  void evictTextCache();
  void drawQuad(plat::TextureId tex, const plat::RectF& lowerLeftRect, float ccwDegrees, const Color& c);
  void notePicture(std::uint64_t value) { pictureHash = (pictureHash ^ value) * 0x100000001b3ULL; }
  plat::FontId font(const std::string& family, int sizePixels);
  TextTexture* textTexture(plat::FontId font, const std::string& text, plat::TextDirection dir,
                           const std::string& script);
  int screenWidth() const;
  int screenHeight() const;

  static bool alive(const GameObject& o) { return o.liveness_->alive; }
  static bool alive(const Component& c) { return c.liveness_->alive; }
  static GameObject* owner(const Component& c) { return c.owner_; }
};

// Runs one engine call on game code; an exception abandons the call and leaves one log line.
void logException(const GameObject* object, const char* call, std::exception_ptr error);
template <class F>
void guarded(const GameObject* object, const char* call, F&& fn) {
  try {
    fn();
  } catch (...) {
    logException(object, call, std::current_exception());
  }
}

plat::Color8 toColor8(const Color& c);

}  // namespace eng
