#include "ui/GoToScreen.h"

#include "ui/Fade.h"

void GoToScreen::switchScreens() {
  for (auto* t : Targets)
    if (t) t->setActive(true);
  if (ThisScreen) ThisScreen->setActive(false);
  for (auto* e : ExtraScreensToHide)
    if (e) e->setActive(false);
}

void GoToScreen::Go() {
  if (!FadeScreen) {
    switchScreens();
    return;
  }
  FadeScreen->OnFadeFinished.add(this, &GoToScreen::FadeFinished);
  // A fade already running ignores this; the switch then waits for that fade's next fade-out.
  FadeScreen->StartFadeOutIn();
}

void GoToScreen::FadeFinished(bool fadeIn) {
  if (fadeIn) return;
  switchScreens();
  if (FadeScreen) FadeScreen->OnFadeFinished.remove(this, &GoToScreen::FadeFinished);
}

void GoToScreen::onDestroy() {
  // A listener must not outlive this component, even when the fade never covered the screen.
  if (FadeScreen) FadeScreen->OnFadeFinished.remove(this, &GoToScreen::FadeFinished);
}
