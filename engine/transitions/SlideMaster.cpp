// The slide-in / load / slide-out sequence. It runs on the surviving object, so it carries on
// across the scene load it triggers; the panel is a UI image, positions are canvas units.
#include "engine/transitions/SlideMaster.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace {
// Above every scene's own canvases, fades included.
constexpr int kSlideCanvasOrder = 1000;

// The screen's width and height in canvas units.
eng::Vec2 screenInCanvasUnits() {
  const float scale = eng::Canvas::scaleFactor();
  const float s = scale > 0 ? scale : 1.0f;
  return {static_cast<float>(eng::Screen::width()) / s, static_cast<float>(eng::Screen::height()) / s};
}
}  // namespace

void SlideMaster::SlideFromLeft(const std::string& newScene) { beginSlide(Left, dir::LEFT, newScene); }

void SlideMaster::SlideFromRight(const std::string& newScene) { beginSlide(Right, dir::RIGHT, newScene); }

void SlideMaster::GoBackTo(const std::string& newScene) {
  if (instance) {
    instance->SlideFromLeft(newScene);
  } else {
    eng::SceneManager::loadScene(newScene);
  }
}

void SlideMaster::GoOnTo(const std::string& newScene) {
  if (instance) {
    instance->SlideFromRight(newScene);
  } else {
    eng::SceneManager::loadScene(newScene);
  }
}

void SlideMaster::beginSlide(const eng::Vec3& from, dir side, const std::string& newScene) {
  NewPos = Zero;
  // A press on the next screen while the panel is still leaving it is that screen's own press:
  // the panel turns back from where it is and covers again, or the press would be lost.
  const bool turnBack = slideInProgress && revealing_ && Panel;
  if (turnBack) {
    stopAllCoroutines();
    slideInProgress = false;
    revealing_ = false;
  }
  LastPos = turnBack ? Panel->worldPosition() : from;
  if (Panel) {
    Panel->setWorldPosition(LastPos);
    Panel->setActive(true);
  }
  lastDirection = side;
  if (!slideInProgress) startCoroutine(Slide(newScene, slideTime));
}

eng::Coroutine SlideMaster::Slide(std::optional<std::string> sceneName, float time) {
  slideInProgress = true;
  float progress = 0;
  if (Panel) Panel->setWorldPosition(LastPos);
  co_await eng::nextFrame();
  for (;;) {
    progress += eng::Time::smoothDeltaTime() / time;
    if (!(progress <= 1.1f)) break;
    if (Panel) Panel->setWorldPosition(LastPos + (NewPos - LastPos) * std::min(progress, 1.0f));
    co_await eng::nextFrame();
  }
  // A held frame (a window being resized, a slow machine) can step from short of the end to past
  // the margin at once; the panel still ends where it was going, or a strip stays uncovered.
  if (Panel) Panel->setWorldPosition(NewPos);
  for (int i = 0; i < 3; ++i) co_await eng::nextFrame();
  if (sceneName) {
    if (!subscribed_) {
      eng::World::current().sceneLoaded.add(this, &SlideMaster::SlideOut);
      subscribed_ = true;
    }
    eng::SceneManager::loadScene(*sceneName);
  } else {
    if (Panel) Panel->setWorldPosition(Left);
    slideInProgress = false;
    revealing_ = false;
  }
}

void SlideMaster::SlideOut(const std::string& /*scene*/, int /*mode*/) {
  LastPos = Panel ? Panel->worldPosition() : Zero;
  const eng::Vec3 width{screenInCanvasUnits().x, 0, 0};
  NewPos = lastDirection == dir::RIGHT ? LastPos - width : LastPos + width;
  revealing_ = true;
  startCoroutine(Slide(std::nullopt, slideTime));
  eng::World::current().sceneLoaded.remove(this, &SlideMaster::SlideOut);
  subscribed_ = false;
}

void SlideMaster::awake() {
  if (instance == nullptr) {
    instance = this;
  } else if (instance != this) {
    eng::destroy(&gameObject());
  }
  gameObject().dontDestroyOnLoad();
}

void SlideMaster::start() {
  // The markers were placed at the width of the frame that built them; a resize between that
  // frame and this one came before the listener below and would leave them a screen too narrow.
  OnScreenResized(eng::Screen::width(), eng::Screen::height());
  if (mid) Zero = mid->worldPosition();
  if (leftSide) Left = leftSide->worldPosition();
  if (rightSide) Right = rightSide->worldPosition();
  if (instance == this && !resizeSubscribed_) {
    eng::World::current().screenResized.add(this, &SlideMaster::OnScreenResized);
    resizeSubscribed_ = true;
  }
}

void SlideMaster::OnScreenResized(int /*width*/, int /*height*/) {
  if (!leftSide || !rightSide || !mid) return;
  const float oldWidth = rightSide->localPosition().x - mid->localPosition().x;
  const float newWidth = screenInCanvasUnits().x;
  if (!(oldWidth > 0) || !(newWidth > 0)) return;
  leftSide->setLocalPosition(mid->localPosition() - eng::Vec3{newWidth, 0, 0});
  rightSide->setLocalPosition(mid->localPosition() + eng::Vec3{newWidth, 0, 0});
  Zero = mid->worldPosition();
  Left = leftSide->worldPosition();
  Right = rightSide->worldPosition();
  const float k = newWidth / oldWidth;
  auto rescaled = [&](const eng::Vec3& p) { return eng::Vec3{Zero.x + (p.x - Zero.x) * k, p.y, p.z}; };
  LastPos = rescaled(LastPos);
  NewPos = rescaled(NewPos);
  if (Panel) Panel->setWorldPosition(rescaled(Panel->worldPosition()));
}

void SlideMaster::onDestroy() {
  if (subscribed_ && eng::World::exists()) eng::World::current().sceneLoaded.remove(this, &SlideMaster::SlideOut);
  subscribed_ = false;
  if (resizeSubscribed_ && eng::World::exists())
    eng::World::current().screenResized.remove(this, &SlideMaster::OnScreenResized);
  resizeSubscribed_ = false;
  if (instance == this) {
    instance = nullptr;
    slideInProgress = false;
  }
}

SlideMaster* SlideMaster::CreateRunObject(float slideTimeSeconds, eng::Color panelColor) {
  const eng::Vec2 screen = screenInCanvasUnits();
  eng::GameObject* root = eng::createObject("SlideMaster");
  root->addComponentConfigured<eng::Canvas>([](eng::Canvas& c) { c.sortingOrder = kSlideCanvasOrder; });

  auto marker = [&](const char* name, float x) {
    eng::GameObject* m = eng::createObject(name, root);
    m->addComponent<eng::UiRect>();
    m->setLocalPosition({x, 0, 0});
    return m;
  };
  eng::GameObject* left = marker("LeftSide", -screen.x);
  eng::GameObject* right = marker("RightSide", screen.x);
  eng::GameObject* centre = marker("Mid", 0);

  eng::GameObject* panel = eng::createObject("Panel", root);
  // Stretched over the screen, so it covers whatever the screen's shape; its position offsets it.
  panel->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) {
    r.stretch = true;
    r.bleed = true;
  });
  panel->addComponentConfigured<eng::UiImage>([&](eng::UiImage& img) { img.color = panelColor; });
  panel->setLocalPosition({-screen.x, 0, 0});
  panel->setActive(false);

  return root->addComponentConfigured<SlideMaster>([&](SlideMaster& s) {
    s.Panel = panel;
    s.slideTime = slideTimeSeconds;
    s.leftSide = left;
    s.rightSide = right;
    s.mid = centre;
  });
}
