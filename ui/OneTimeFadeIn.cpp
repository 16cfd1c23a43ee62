// The scene-loaded notification of the scene that created the panel has passed by the time it
// subscribes (at its start), so the fade runs at the next load. Deactivating the object at the
// end removes the subscription: the fade happens once per run.
#include "ui/OneTimeFadeIn.h"

#include "engine/Time.h"
#include "engine/World.h"

void OneTimeFadeIn::awake() {
  if (!Instance)
    Instance = this;
  else
    eng::destroy(&gameObject());
  gameObject().dontDestroyOnLoad();
}

void OneTimeFadeIn::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void OneTimeFadeIn::start() {
  if (fadePanel) newColor = fadePanel->color;
  if (!subscribed_) {
    eng::World::current().sceneLoaded.add(this, &OneTimeFadeIn::Intro);
    subscribed_ = true;
  }
}

void OneTimeFadeIn::onDisable() {
  if (subscribed_) {
    eng::World::current().sceneLoaded.remove(this, &OneTimeFadeIn::Intro);
    subscribed_ = false;
  }
}

void OneTimeFadeIn::Intro(const std::string&, int) { startCoroutine(AdvancedFade(1, 0, secondsToFade)); }

void OneTimeFadeIn::setAlpha(float a) {
  if (!fadePanel) return;
  auto c = newColor;
  c.a = a;
  fadePanel->color = c;
}

eng::Coroutine OneTimeFadeIn::AdvancedFade(float from, float to, float time) {
  co_await eng::nextFrame();
  float progress = 0;
  setAlpha(from);
  co_await eng::nextFrame();
  for (;;) {
    progress += time > 0 ? eng::Time::smoothDeltaTime() / time : 2.0f;
    if (progress > 1) {
      setAlpha(to);
      if (from > to && fadePanel) fadePanel->raycastTarget = false;
      gameObject().setActive(false);
      co_return;
    }
    setAlpha(from + (to - from) * progress);
    co_await eng::nextFrame();
  }
}

OneTimeFadeIn* OneTimeFadeIn::CreateRunObject(eng::Color panelColor, float seconds) {
  auto* root = eng::createObject("OneTimeFadeIn");
  root->addComponentConfigured<eng::Canvas>([](eng::Canvas& c) { c.sortingOrder = 900; });
  root->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) {
    r.stretch = true;
    r.bleed = true;
  });
  auto* image = root->addComponentConfigured<eng::UiImage>([&](eng::UiImage& i) {
    i.color = panelColor;
    i.raycastTarget = true;
  });
  return root->addComponentConfigured<OneTimeFadeIn>([&](OneTimeFadeIn& f) {
    f.fadePanel = image;
    f.secondsToFade = seconds;
  });
}
