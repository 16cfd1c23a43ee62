// The frame loop and the scene registry. The ten steps of a frame are listed in World.h; this file
// is the only place the clock is read.
#include "engine/World.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/WorldState.h"
#include "platform/StartupTimings.h"
#include "platform/UrlOpener.h"

namespace eng {

namespace {

// Runs the game one frame at a time: runFrame takes time and input, steps components, draws,
// sweeps destroyed objects and then changes scene, all over one shared State. Work asked for
// during a frame, such as a scene load, a deferred destroy or a preferences save, is only noted in
// that State and carried out at a fixed later point. Between frames the host asks
// secondsUntilNextFrame, calls noteOutsideWait if it is going to wait, and then calls runFrame
// again. The static facades at the end reach the platform through the current world, and most of
// them have an answer for when there is none.
World* gCurrent = nullptr;

// A frame longer than this (a debugger stop, a window drag) advances game time by this much only,
// so nothing jumps across the board; real time still advances fully.
constexpr double kMaxGameDeltaSeconds = 1.0 / 3.0;

// The length a frame after a wait may be given: a recent frame's, within what a display does.
constexpr double kShortestFrameSeconds = 1.0 / 240;
// With these bounds a measured 0.002 s is remembered as 1/240 s and a measured 0.2 s as 0.05 s.
constexpr double kLongestFrameSeconds = 1.0 / 20;

}  // namespace

// gCurrent is set in the body, after state_ has been built, so the newest world becomes the
// current one only once its state exists.
World::World(plat::Platform& platform) : platform_(platform), state_(std::make_unique<State>(platform)) {
  gCurrent = this;
}

// The objects go first, while gCurrent still points here and the state is intact, so their
// onDestroy code can still call World::current(). Textures follow once the objects are gone.
World::~World() {
  auto& s = *state_;
  s.inFrame = false;
  s.busy = 0;
  // Everything still alive gets its onDisable/onDestroy, so listeners of static events unregister.
  std::vector<GameObject*> roots;
  // The roots are gathered before any is destroyed, because a handler that creates an object would
  // grow s.objects in the middle of this loop.
  for (auto& o : s.objects)
    if (!o->parent() && State::alive(*o)) roots.push_back(o.get());
  for (auto* r : roots) s.destroyNow(*r);
  s.pendingDestroy.clear();
  s.coroutines.clear();
  s.invokes.clear();
  s.freeDead();
  s.objects.clear();
  if (platform_.renderer) {
    for (auto& [key, t] : s.textCache) platform_.renderer->destroyTexture(t.id);
    if (s.whiteTexture) platform_.renderer->destroyTexture(s.whiteTexture);
  }
  // Another world may have become current since; its pointer must not be cleared by this one going
  // away.
  if (gCurrent == this) gCurrent = nullptr;
}

// Dereferences without a check, so a caller that may run without a world has to ask exists()
// first.
World& World::current() { return *gCurrent; }
bool World::exists() { return gCurrent != nullptr; }

// ---------------------------------------------------------------- scenes

void World::registerScene(const std::string& name, int buildIndex, SceneBuilder builder) {
  // Names are unique: registering one again replaces its index and builder in place. Build indices
  // are not compared, so if two scenes share one, sceneNameOf returns the one registered first.
  for (auto& e : state_->scenes)
    if (e.name == name) {
      e.buildIndex = buildIndex;
      e.builder = std::move(builder);
      return;
    }
  state_->scenes.push_back({name, buildIndex, std::move(builder)});
}

// The name is checked here, so a wrong one is logged at the call and leaves an earlier pending
// request as it was. Only the name is stored, since a pointer into scenes could dangle when
// registerScene grows the vector.
void World::loadScene(const std::string& name) {
  for (auto& e : state_->scenes)
    if (e.name == name) {
      state_->pendingScene = name;
      return;
    }
  engineLog("Scene '" + name + "' is not in the build list");
}

void World::loadScene(int buildIndex) {
  std::string name = sceneNameOf(buildIndex);
  if (name.empty()) {
    engineLog("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return;
  }
  state_->pendingScene = name;
}

void World::loadSceneNow(const std::string& name) {
  for (auto& e : state_->scenes)
    if (e.name == name) {
      state_->loadPendingOrNamed(name);
      return;
    }
  engineLog("Scene '" + name + "' is not in the build list");
}

// The order matters to callbacks: onDestroy code of the old scene still reads the old
// activeSceneName, while the builder and the sceneLoaded listeners read the new one. Preferences
// are refreshed in between, so the builder sees fresh values.
void World::State::loadPendingOrNamed(const std::string& name) {
  const SceneEntry* entry = nullptr;
  for (auto& e : scenes)
    if (e.name == name) entry = &e;
  if (!entry) return;
  SceneEntry scene = *entry;  // the builder may register scenes
  std::vector<GameObject*> roots;
  // Templates stay so that later scenes can still instantiate them. Both flags are read on roots
  // only; a child's own flag is not consulted here.
  for (auto& o : objects)
    if (!o->parent() && alive(*o) && !o->survivesSceneLoad() && !o->isTemplate()) roots.push_back(o.get());
  for (auto* r : roots) destroyNow(*r);
  freeDead();
  activeSceneName = scene.name;
  activeSceneIndex = scene.buildIndex;
  // A new screen reads the store afresh: what another copy of the game saved meanwhile shows here.
  if (platform.prefs) platform.prefs->refresh();
  // A counter rather than a flag, so a load started from inside a builder does not clear it while
  // the outer load is still running.
  ++busy;
  if (scene.builder) guarded(nullptr, ("scene builder " + scene.name).c_str(), [&] { scene.builder(); });
  World& w = World::current();
  guarded(nullptr, "sceneLoaded", [&] { w.sceneLoaded.invoke(scene.name, scene.buildIndex); });
  --busy;
  if (plat::StartupTimings::enabled()) plat::StartupTimings::mark(("scene \"" + scene.name + "\" built").c_str());
}

const std::string& World::activeSceneName() const { return state_->activeSceneName; }
int World::activeSceneIndex() const { return state_->activeSceneIndex; }

std::string World::sceneNameOf(int buildIndex) const {
  for (auto& e : state_->scenes)
    if (e.buildIndex == buildIndex) return e.name;
  return {};
}

// ---------------------------------------------------------------- frames

bool World::runFrame() {
  auto& s = *state_;
  gCurrent = this;
  s.inFrame = true;
  s.keepAwake = false;

  // 1. time
  double real = platform_.clock ? platform_.clock->frameSeconds() : 1.0 / 60.0;
  // Written as a negation so that NaN is caught too; a plain real < 0 would let it through and
  // spoil every clock that adds it up.
  if (!(real >= 0)) real = 0;
  // For example, after a wait with recentFrameSeconds at 0.016 and real at 2.0, creditIdle
  // receives 1.984 and the frame itself runs with 0.016. A wait cut short, say by a key after 0.01
  // s, keeps its real length.
  if (s.outsideWaited && real > s.recentFrameSeconds) {
    // The outside waited because nothing moved: that stretch is still frames, not a stall.
    s.creditIdle(real - s.recentFrameSeconds);
    real = s.recentFrameSeconds;
  } else if (!s.outsideWaited) {
    // Only frames that did not follow a wait are remembered, so an idle stretch never becomes the
    // model for the next frame's length.
    s.recentFrameSeconds = std::clamp(real, kShortestFrameSeconds, kLongestFrameSeconds);
  }
  s.outsideWaited = false;
  ++s.frameCount;
  s.unscaledDeltaTime = static_cast<float>(real);
  s.unscaledTime += real;
  // The cap comes before the scale: a 2 s stall at timeScale 0.5 advances game time by 1/6 s, and
  // at timeScale 3 by a full second.
  double game = std::min(real, kMaxGameDeltaSeconds) * s.timeScale;
  s.deltaTime = static_cast<float>(game);
  s.time += game;
  // A ring of the latest deltas: recentNext wraps to 0 after the last slot and overwrites the
  // oldest entry. Until the ring is full the mean divides by recentCount, so the third frame
  // averages three values and not seven empty slots as well.
  s.recentDeltas[static_cast<std::size_t>(s.recentNext)] = s.deltaTime;
  s.recentNext = (s.recentNext + 1) % State::kSmoothFrames;
  s.recentCount = std::min(s.recentCount + 1, State::kSmoothFrames);
  float sum = 0;
  for (int i = 0; i < s.recentCount; ++i) sum += s.recentDeltas[static_cast<std::size_t>(i)];
  s.smoothDeltaTime = sum / static_cast<float>(s.recentCount);
  s.expireDebugLines();

  // 2. input, then the UI's share of it
  s.input = plat::FrameInput{};
  // The input was reset just above, so without an input backend the frame sees default input
  // instead of the previous frame's keys.
  if (platform_.input) platform_.input->poll(s.input);
  if (s.input.quitRequested || (platform_.device && platform_.device->quitRequested())) s.quit = true;
  if (s.input.wentToBackground && platform_.prefs) platform_.prefs->flush();
  const int screenW = s.screenWidth(), screenH = s.screenHeight();
  // A negative lastScreenW means no size has been recorded yet, so there is no change to report.
  // The event comes before pointer handling, so presses are tested against the new layout.
  if (s.lastScreenW >= 0 && (screenW != s.lastScreenW || screenH != s.lastScreenH))
    guarded(nullptr, "screenResized", [&] { screenResized.invoke(screenW, screenH); });
  s.lastScreenW = screenW;
  s.lastScreenH = screenH;
  s.handlePointer();
  s.handleFocusKeys();

  // 3. start()
  std::uint64_t frame = s.frameCount;
  // The size is read again on each pass, so a component added by another's start() is looked at in
  // this same loop, and startFrame_ decides whether it is due. An index is used because adding a
  // component may reallocate the vector.
  for (std::size_t i = 0; i < s.components.size(); ++i) {
    Component* c = s.components[i];
    if (c->started_ || !c->awoken_ || c->startFrame_ > frame || !c->isActiveAndEnabled() || c->owner_->destroyed())
      continue;
    // Set before the call, so a start() that fails partway is not run again on the next frame.
    c->started_ = true;
    guarded(c->owner_, "start", [c] { c->start(); });
  }

  // 4. update()
  for (std::size_t i = 0, n = s.components.size(); i < n; ++i) {
    Component* c = s.components[i];
    if (c->noUpdate_ || !c->started_ || !c->isActiveAndEnabled() || c->owner_->destroyed()) continue;
    guarded(c->owner_, "update", [c] { c->update(); });
  }

  // 5. timed sequences, delayed calls, animators
  s.stepCoroutines(false);
  s.stepInvokes();
  // The count is fixed before the loop, as in the update and lateUpdate loops, so whatever is
  // added while stepping waits for a later pass.
  for (std::size_t i = 0, n = s.animators.size(); i < n; ++i) {
    Animator* a = s.animators[i];
    if (!a->isActiveAndEnabled() || a->owner_->destroyed() || !a->isPlaying()) continue;
    float dt = a->unscaledTime ? s.unscaledDeltaTime : s.deltaTime;
    guarded(a->owner_, "animator", [&] { a->step(dt); });
  }

  // 6. lateUpdate()
  for (std::size_t i = 0, n = s.components.size(); i < n; ++i) {
    Component* c = s.components[i];
    if (c->noLateUpdate_ || !c->started_ || !c->isActiveAndEnabled() || c->owner_->destroyed()) continue;
    guarded(c->owner_, "lateUpdate", [c] { c->lateUpdate(); });
  }

  // 7. drawing, with what the frame saved already on disk
  s.flushPendingPrefs();
  s.pictureHash = 0xcbf29ce484222325ULL;
  // The size is part of the hash, so a resize counts as a changed picture. Width fills the upper
  // 32 bits and height the lower; the cast to uint32_t keeps a sign extension from spilling into
  // the width.
  s.notePicture(static_cast<std::uint64_t>(screenW) << 32 | static_cast<std::uint32_t>(screenH));
  s.drawWorld();
  s.drawCanvases();
  // Drawn after the canvases so the ring lies on top of the buttons, and before present() so it
  // belongs to this picture.
  s.drawFocus();
  if (platform_.renderer) platform_.renderer->present();
  // secondsUntilNextFrame returns 0 while this is set, so the world rests only after two frames in
  // a row gave the same hash.
  s.pictureChanged = s.pictureHash != s.lastPictureHash;
  s.lastPictureHash = s.pictureHash;
  s.evictTextCache();

  // 8. end of frame
  s.stepCoroutines(true);
  // inFrame is still true while the end-of-frame sequences run, so their saves were gathered too
  // and missed the flush before drawing.
  s.flushPendingPrefs();

  // 9. destruction
  s.inFrame = false;
  s.sweep();

  // 10. scene change
  if (s.pendingScene) {
    // The request is copied and cleared before the load, so a loadScene call made by the builder
    // stays pending and is served at the end of the next frame.
    std::string name = *s.pendingScene;
    s.pendingScene.reset();
    s.loadPendingOrNamed(name);
  }

  // quitFlushed limits this to one flush, even if the host keeps running frames after the quit
  // request.
  if (s.quit && !s.quitFlushed) {
    s.quitFlushed = true;
    if (platform_.prefs) platform_.prefs->flush();
  }
  return !s.quit;
}

std::uint64_t World::frameCount() const { return state_->frameCount; }

bool World::gatherPrefsSave() {
  if (!state_->inFrame) return false;
  state_->prefsSavePending = true;
  return true;
}

// Anything that needs a frame now returns 0 early; otherwise the earliest due time wins. A
// sequence due in 0.8 s and an animator pose due in 0.25 s give 0.25.
double World::secondsUntilNextFrame() const {
  auto& s = *state_;
  if (s.keepAwake || s.pendingScene || s.pictureChanged) return 0;
  for (bool held : s.input.held)
    if (held) return 0;
  // A scene loaded at the end of this frame has drawn nothing yet: its first picture, and
  // whatever its start() begins, come only with a frame.
  for (const Component* c : s.components)
    if (!c->started_ && c->awoken_ && c->isActiveAndEnabled() && !c->owner_->destroyed()) return 0;
  double due = s.secondsUntilSequencesDue();
  for (auto* a : s.animators)
    if (a->isPlaying() && a->isActiveAndEnabled() && (a->unscaledTime || s.timeScale > 0)) {
      const double pose = a->secondsUntilNextPose(s.unscaledTime);
      if (pose <= 0) return 0;
      due = std::min(due, pose);
    }
  return due;
}

void World::keepAwake() { state_->keepAwake = true; }
// Ignored when a frame is due at once, so a long gap after that is treated as a stall and capped,
// not credited as idle time.
void World::noteOutsideWait() {
  if (!state_->inFrame && secondsUntilNextFrame() > 0) state_->outsideWaited = true;
}
void World::requestQuit() { state_->quit = true; }
bool World::quitRequested() const { return state_->quit; }

// ---------------------------------------------------------------- objects

GameObject* World::createObject(const std::string& name, GameObject* parent, bool isTemplate) {
  auto& s = *state_;
  // A child of a template is a template as well, whatever the caller passed, so no part of a
  // template tree shows up in sceneObjects().
  bool tmpl = isTemplate || (parent && parent->isTemplate());
  std::unique_ptr<GameObject> o(new GameObject(this, name, tmpl));
  o->id_ = ++s.nextObjectId;
  GameObject* raw = o.get();
  s.objects.push_back(std::move(o));
  if (parent) raw->setParent(parent, false);
  return raw;
}

// Copies depth first: the object's own fields, then its components, then its live children. Each
// copy is created without a parent and as a non-template, so instantiating a template gives
// ordinary objects. Only the top copy has "(Clone)" added to its name.
GameObject* World::State::copyTree(World& w, const GameObject& src, GameObject* parent, bool rootCopy) {
  std::string name = rootCopy ? src.name() + "(Clone)" : src.name();
  GameObject* o = w.createObject(name, nullptr, false);
  o->tag_ = src.tag_;
  o->activeSelf_ = src.activeSelf_;
  // activeSelf_ was written directly, so the derived active state has to be brought up to date
  // before components are attached.
  o->refreshActiveInHierarchy();
  o->transform_ = src.transform_;
  if (parent) o->setParent(parent, false);
  for (auto& c : src.components_) o->attach(c->clone());
  for (auto* k : src.children_)
    if (alive(*k)) copyTree(w, *k, o, false);
  return o;
}

GameObject* World::instantiate(const GameObject& original, GameObject* parent) {
  auto& s = *state_;
  // Holds back lifecycle calls until the whole tree is copied, so a component does not wake before
  // its siblings and children exist. As a counter it also covers nested calls: only the outermost
  // one, back at 0, activates its tree.
  ++s.lifecycleSuspended;
  GameObject* copy = State::copyTree(*this, original, parent, true);
  --s.lifecycleSuspended;
  if (s.lifecycleSuspended == 0) s.activateTree(*copy);
  return copy;
}

void World::destroy(GameObject* object, bool immediate) {
  if (!object || !State::alive(*object)) return;
  auto& s = *state_;
  if (immediate) {
    // Memory waits for the end of a frame even between frames, so the caller's raw pointers stay valid.
    s.destroyNow(*object);
    return;
  }
  // The flag keeps an object from being queued twice. It stays alive until the sweep, though
  // sceneObjects() already leaves it out.
  if (object->pendingDestroy_) return;
  object->pendingDestroy_ = true;
  s.pendingDestroy.push_back(object);
}

// Returns a snapshot, so a caller may create or destroy objects while walking it.
std::vector<GameObject*> World::sceneObjects() const {
  std::vector<GameObject*> out;
  out.reserve(state_->objects.size());
  for (auto& o : state_->objects)
    if (State::alive(*o) && !o->pendingDestroy_ && !o->isTemplate()) out.push_back(o.get());
  return out;
}

// ---------------------------------------------------------------- facades

void SceneManager::loadScene(const std::string& name) { World::current().loadScene(name); }
void SceneManager::loadScene(int buildIndex) { World::current().loadScene(buildIndex); }
const std::string& SceneManager::activeSceneName() { return World::current().activeSceneName(); }
int SceneManager::activeSceneIndex() { return World::current().activeSceneIndex(); }

// Without a renderer the screen measures 0 by 0.
int World::State::screenWidth() const { return platform.renderer ? platform.renderer->width() : 0; }
int World::State::screenHeight() const { return platform.renderer ? platform.renderer->height() : 0; }

int Screen::width() { return World::exists() ? World::current().state().screenWidth() : 0; }
int Screen::height() { return World::exists() ? World::current().state().screenHeight() : 0; }
float Screen::dpi() {
  if (!World::exists()) return 0;
  auto* d = World::current().platform().device;
  return d ? d->dpi() : 0;
}

plat::SafeInsets Screen::safeInsets() {
  if (!World::exists()) return {};
  auto* d = World::current().platform().device;
  return d ? d->safeInsets() : plat::SafeInsets{};
}

void Application::quit() {
  if (!World::exists()) return;
  // A page cannot close its own tab; quitting would only leave a dead canvas behind.
  if (!canQuit()) return;
  // The request is noted in the world before the device is told, so the next runFrame flushes the
  // preferences and returns false.
  World::current().requestQuit();
  if (auto* d = World::current().platform().device) d->quit();
}
bool Application::canQuit() {
  if (!World::exists()) return true;
  auto* d = World::current().platform().device;
  // Without a device nothing forbids quitting, so the answer is true.
  return !d || d->canQuit();
}

bool Application::openUrl(const std::string& url) {
  // Checked here as well as in the desktop opener, so every backend refuses the same addresses.
  if (!plat::isOpenableUrl(url)) {
    plat::logRefusedUrl(url);
    return false;
  }
  auto* d = World::exists() ? World::current().platform().device : nullptr;
  return d && d->openUrl(url);
}
std::string Application::escapeUrl(const std::string& text) { return plat::escapeUrl(text); }
plat::DeviceLanguage Application::systemLanguage() {
  auto* d = World::exists() ? World::current().platform().device : nullptr;
  return d ? d->language() : plat::DeviceLanguage::Unknown;
}
std::string Application::cultureName() {
  auto* d = World::exists() ? World::current().platform().device : nullptr;
  return d ? d->cultureName() : std::string();
}
std::string Application::productName() {
  auto* d = World::exists() ? World::current().platform().device : nullptr;
  return d ? d->appName() : std::string();
}
bool Application::newVersionWaiting() {
  auto* d = World::exists() ? World::current().platform().device : nullptr;
  return d && d->newVersionWaiting();
}
void Application::restartIntoNewVersion() {
  if (auto* d = World::exists() ? World::current().platform().device : nullptr) d->restartIntoNewVersion();
}
bool Application::setClipboardText(const std::string& text) {
  auto* c = World::exists() ? World::current().platform().clipboard : nullptr;
  return c && c->setText(text);
}
namespace {
// The answer for a world without a clipboard, handed out once after each request.
std::optional<plat::ClipboardRead> noClipboardAnswer;
}  // namespace
void Application::requestClipboardText() {
  auto* c = World::exists() ? World::current().platform().clipboard : nullptr;
  if (c) {
    c->requestText();
    return;
  }
  plat::ClipboardRead none;
  none.outcome = plat::ClipboardRead::Outcome::Unavailable;
  noClipboardAnswer = none;
}
std::optional<plat::ClipboardRead> Application::takeClipboardText() {
  auto* c = World::exists() ? World::current().platform().clipboard : nullptr;
  if (c) return c->takeText();
  // Takes the answer and empties it in one step, so a second call returns nothing until
  // requestClipboardText runs again.
  return std::exchange(noClipboardAnswer, std::nullopt);
}

}  // namespace eng
