// The step adds the frame's unscaled time, writes the alpha and waits for the end of the frame;
// the end test comes at the start of the following step, so the last written alpha is the
// clamped full value.
#include "ui/Fade.h"

#include "engine/Time.h"

void Fade::setAlpha(float a) {
  if (!FadeImage) return;
  auto c = FadeImage->color;
  c.a = a;
  FadeImage->color = c;
}

void Fade::StartFade(bool fadeIn) {
  if (m_started) return;
  m_fadeIn = fadeIn;
  m_started = true;
  m_time = 0;
  gameObject().setActive(true);
  startCoroutine(run());
}

void Fade::StartFadeOutIn() {
  m_isFadeOutIn = true;
  StartFade(false);
}

void Fade::start() {
  if (AutoStart) StartFade(true);
}

eng::Coroutine Fade::run() {
  for (;;) {
    m_time += eng::Time::unscaledDeltaTime();
    const float t = FadeDuration > 0 ? eng::clamp01(m_time / FadeDuration) : 0.0f;
    setAlpha(m_fadeIn ? 1 - t : t);
    co_await eng::endOfFrame();
    if (m_time > FadeDuration) {
      const bool direction = m_fadeIn;
      if (OnFadeFinished.listenerCount() > 0) OnFadeFinished(direction);
      finish(direction);
      co_return;
    }
  }
}

void Fade::finish(bool fadeIn) {
  if (fadeIn) {
    m_isFadeOutIn = false;
    m_started = false;
    gameObject().setActive(false);
  } else if (m_isFadeOutIn) {
    // The fade-in follows in the same frame; out-in stays set until that fade-in ends.
    m_started = false;
    StartFade(true);
  } else {
    m_started = false;
    gameObject().setActive(false);
  }
}
