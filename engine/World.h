// The world: every object of the loaded scene and of the run, the scene registry, the frame loop.
//
// One frame (World::runFrame), in this order:
//   1. the clock is read once; game, unscaled and smoothed frame times are set;
//   2. input is polled; if the screen's size changed since the last frame, screenResized is raised
//      (scenes lay themselves out again in it); UI buttons see presses and releases and fire clicks;
//   3. start() of every component due to start (see Object.h);
//   4. update() of every active, enabled component, in creation order;
//   5. timed sequences waiting for the next frame / game seconds / real seconds / frames resume,
//      then delayed calls that are due, then animators step;
//   6. lateUpdate();
//   7. the frame is drawn: the world through the main camera, then the canvases;
//   8. timed sequences waiting for the end of the frame resume;
//   9. objects destroyed during the frame are swept (onDisable, onDestroy, references go null);
//  10. a requested scene load happens: every object that does not survive scene loads is destroyed,
//      the scene's builder runs (awake/onEnable happen as it adds components), sceneLoaded is raised.
//      The new scene's start() calls come at step 3 of the next frame.
//
// Pacing: after each frame the world tells the outside how long it may wait before the next one
// (secondsUntilNextFrame). It asks for the next frame at once while anything moves: the picture
// drawn differs from the one before, a timed sequence waits for a frame or for the end of one, an
// animator plays (on game time only while the time scale is above 0; one with its own pace asks for
// its next pose only when due), a button is held, a scene load is pending, or a component called
// keepAwake() in this frame (for motion with still frames, such as a pause in a scripted move).
// Otherwise it names the real time until the first wait or delayed call falls due, or kNoFrameDue
// when only input can change anything.
//
// Details the game may lean on:
//   - Game time advances by at most 1/3 s per frame (a stall does not fling the ball); unscaled
//     time advances fully. smoothDeltaTime is the mean game-time delta of the last 10 frames.
//   - A frame that follows a wait the world allowed (the outside said so with noteOutsideWait) gets
//     the length of a recent frame; the rest of the wait counts as still frames would have: game and real time, waits, delayed calls and debug
//     lines run on by it, so a timer wakes the game when it is due and a press after a long idle
//     does not start its slide with a seconds-long step.
//   - Waits (seconds, realtimeSeconds, framesWait, nextFrame) count from the frame after the one
//     they began in, so seconds(0.5) begun anywhere in frame N resumes in frame N + 30 at 60 Hz,
//     and seconds(0) in frame N + 1. A delayed call of 0 s runs at step 5 of the same frame.
//   - loadScene twice in one frame: the last one wins. loadSceneNow from inside a frame replaces
//     the objects at once (their memory is freed at the end of the frame).
//   - The frame that sees a quit request, and any frame in which the app went to the background,
//     flushes the preferences store.
//   - Screen sizes are the renderer's output pixels. The camera's own turn is not applied.
//   - Input::pointerOverUi() is true from the frame of a press that hit a UI raycast target through
//     the frame of its release; a press elsewhere reads false throughout.
//   - Buttons tint their image normal / pressed (held and still over it) / disabled; the
//     highlighted colour is kept for the scene data but not shown (phones have no hover).
//   - Text is drawn vertically centred in its rect, rendered white once per font, size and text
//     and tinted when drawn; a texture unused for 120 frames is released.
#pragma once
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "platform/Platform.h"

namespace eng {

using SceneBuilder = std::function<void()>;

class World {
 public:
  explicit World(plat::Platform& platform);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& current();  // the world that is running (one per process at a time)
  static bool exists();
  plat::Platform& platform() { return platform_; }

  // --- scenes ---
  void registerScene(const std::string& name, int buildIndex, SceneBuilder builder);
  // Loads at the end of this frame (step 10). Unknown names log one line and do nothing.
  void loadScene(const std::string& name);
  void loadScene(int buildIndex);
  // Loads now, between frames (for the first scene and tests).
  void loadSceneNow(const std::string& name);
  const std::string& activeSceneName() const;
  int activeSceneIndex() const;
  std::string sceneNameOf(int buildIndex) const;
  Event<const std::string&, int> sceneLoaded;  // name, build index

  // --- frames ---
  // Runs one frame; false once quitting was asked for. Never waits for anything.
  bool runFrame();
  std::uint64_t frameCount() const;
  // Real seconds the outside may wait (for input) before the next frame; see Pacing above.
  double secondsUntilNextFrame() const;
  static constexpr double kNoFrameDue = std::numeric_limits<double>::infinity();
  bool wantsContinuousFrames() const { return secondsUntilNextFrame() <= 0; }
  // Asks for the next frame at once; holds for the frame it is called in.
  void keepAwake();
  // The outside is about to wait before the next frame, as secondsUntilNextFrame() allowed.
  void noteOutsideWait();
  // During a frame's game code, saves of the preferences are gathered and written once before the
  // frame is drawn (several managers save as they start): returns true when this save waits for
  // that. Outside a frame it returns false and the caller writes at once.
  bool gatherPrefsSave();
  Event<int, int> screenResized;  // new width and height in output pixels
  void requestQuit();
  bool quitRequested() const;

  // --- objects (the free functions of Object.h forward here) ---
  GameObject* createObject(const std::string& name, GameObject* parent, bool isTemplate);
  GameObject* instantiate(const GameObject& original, GameObject* parent);
  void destroy(GameObject* object, bool immediate);
  std::vector<GameObject*> sceneObjects() const;  // live, non-template, creation order
  template <class T>
  T* findObjectOfType() const {
    for (auto* o : sceneObjects())
      if (o->activeInHierarchy())
        if (auto* c = o->getComponent<T>()) return c;
    return nullptr;
  }

  // Internal state (frame input, time, coroutines); defined in the implementation.
  struct State;
  State& state() { return *state_; }

 private:
  plat::Platform& platform_;
  std::unique_ptr<State> state_;
};

template <class T>
T* findObjectOfType() {
  return World::current().findObjectOfType<T>();
}

// Scene changes for game code.
struct SceneManager {
  static void loadScene(const std::string& name);
  static void loadScene(int buildIndex);
  static const std::string& activeSceneName();
  static int activeSceneIndex();
};

// The screen as game code sees it.
struct Screen {
  static int width();  // output pixels
  static int height();
  static float dpi();  // 0 when unknown
  // What a phone keeps for its cut-out and home bar, output pixels from each edge; the canvases
  // lay out inside the rest.
  static plat::SafeInsets safeInsets();
};

struct Application {
  static void quit();
  // False where quitting is not the player's to do (a page in a browser tab): no Quit button then.
  static bool canQuit();
  static bool openUrl(const std::string& url);
  static std::string escapeUrl(const std::string& text);
  static plat::DeviceLanguage systemLanguage();
  static std::string cultureName();
  static std::string productName();
  // Puts text on the desktop's clipboard; false without one.
  static bool setClipboardText(const std::string& text);
  // Starts a read of the clipboard; takeClipboardText() answers once it has come (a browser's
  // answer takes frames). Without a clipboard the answer is Unavailable, at once.
  static void requestClipboardText();
  static std::optional<plat::ClipboardRead> takeClipboardText();
  // A newer build has arrived and waits for a restart (a page's next version); the restart into
  // it comes back to the same screen.
  static bool newVersionWaiting();
  static void restartIntoNewVersion();
};

}  // namespace eng
