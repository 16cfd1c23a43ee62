// A full-screen image fade on unscaled time (it runs while the game is paused), with a finished
// notification and an out-in mode: cover the screen, tell the listeners, uncover it again.
#pragma once
#include "engine/Coroutine.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Ui.h"

class Fade : public eng::Cloneable<Fade> {
 public:
  // Raised when a fade ends, with its direction (true: a fade-in ended).
  eng::Event<bool> OnFadeFinished;
  eng::UiImage* FadeImage = nullptr;
  float FadeDuration = 1;  // real seconds
  bool AutoStart = true;   // fade in when the scene starts
  bool m_started = false;
  float m_time = 0;  // real seconds into the running fade
  bool m_fadeIn = true;
  bool m_isFadeOutIn = false;

  Fade() = default;
  // Listeners belong to the original; a copy starts with none.
  Fade(const Fade& o)
      : eng::Cloneable<Fade>(o),
        FadeImage(o.FadeImage),
        FadeDuration(o.FadeDuration),
        AutoStart(o.AutoStart),
        m_started(o.m_started),
        m_time(o.m_time),
        m_fadeIn(o.m_fadeIn),
        m_isFadeOutIn(o.m_isFadeOutIn) {}

  // Fade-in: opaque to clear (the scene comes into view); fade-out: clear to opaque.
  // Dropped silently while a fade runs, direction included.
  void StartFade(bool fadeIn);
  void StartFadeOutIn();

 protected:
  void start() override;

 private:
  eng::Coroutine run();
  void finish(bool fadeIn);
  void setAlpha(float a);
};
