// Starting and stopping the solve button's attention animation.
#include "core/AnimatedSolve.h"

#include "engine/Prefs.h"

namespace {
// The pulse is a slow swell of a small button: thirty poses a second look as smooth as sixty,
// and on a still board the window then wakes half as often to draw it.
constexpr float kPulseFramesPerSecond = 30;
}  // namespace

void AnimatedSolve::start() {
  if (eng::Prefs::getInt("OldPlayer", 0) != 0) return;
  if (auto* button = gameObject().getComponent<eng::UiButton>()) originalColor = button->colors;
  an = gameObject().addComponentConfigured<eng::Animator>([this](eng::Animator& a) {
    a.controller = myController;
    a.framesPerSecond = kPulseFramesPerSecond;
  });
  invoke([this] { MarkOldPlayer(); }, markDelaySeconds);
}

void AnimatedSolve::MarkOldPlayer() {
  if (disabled) return;
  const int mark = eng::Prefs::getInt("OldPlayer", 0);
  disabled = true;
  if (mark == 1) return;
  eng::Prefs::setInt("OldPlayer", 1);
  if (an) {
    // A player stopped mid-pulse would freeze the button swollen; the clip's first pose is the
    // button at rest, and playing from the start puts it there at once.
    if (an->controller && !an->controller->clips.empty() && an->controller->clips.front())
      an->play(an->controller->clips.front()->name);
    an->stop();
  }
  if (auto* button = gameObject().getComponent<eng::UiButton>()) button->colors = originalColor;
}
