// From its first fade on the panel no longer catches presses, even while opaque: a fade panel
// must never leave the menu under it dead.
#include "ui/FadeMaster.h"

#include "engine/Time.h"

void FadeMaster::awake() { Instance = this; }

void FadeMaster::onDestroy() {
  // A later panel may already hold Instance, so only the current holder clears it.
  if (Instance == this) Instance = nullptr;
}

void FadeMaster::start() {
  fadePanel = gameObject().getComponent<eng::UiImage>();
  // Every fade rebuilds the panel's colour from this copy, so a tint given to the panel later is
  // lost at the next alpha write.
  if (fadePanel) newColor = fadePanel->color;
  if (fadeIn) startCoroutine(AdvancedFade(1, 0, secondsToFade, nullptr));
}

void FadeMaster::Intro() { startCoroutine(AdvancedFade(1, 0, secondsToFade, nullptr)); }
void FadeMaster::Outro() { startCoroutine(AdvancedFade(0, 1, secondsToFade, nullptr)); }
void FadeMaster::FadeAndDo(std::function<void()> action) {
  startCoroutine(AdvancedFade(0, 1, secondsToFade, std::move(action)));
}

void FadeMaster::setAlpha(float a) {
  if (!fadePanel) return;
  auto c = newColor;
  c.a = a;
  fadePanel->color = c;
}

eng::Coroutine FadeMaster::AdvancedFade(float from, float to, float time, std::function<void()> postFade) {
  if (fadePanel) fadePanel->raycastTarget = false;
  float progress = 0;
  // The starting alpha is written before the first wait, so that frame doesn't show the panel's
  // old alpha.
  setAlpha(from);
  co_await eng::nextFrame();
  for (;;) {
    // With time 0.3 and a smoothed frame of 0.03, each step adds 0.1. A time of zero or less adds
    // 1 and ends the fade on its first step.
    progress += time > 0 ? eng::Time::smoothDeltaTime() / time : 1.0f;
    if (progress >= 1) {
      setAlpha(to);
      if (postFade) postFade();
      if (from > to && fadePanel) fadePanel->raycastTarget = false;
      co_return;
    }
    setAlpha(from + (to - from) * progress);
    co_await eng::nextFrame();
  }
}
