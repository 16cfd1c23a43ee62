// The fade runs on waits of game time; Disable() lets game time run right after starting it, so
// the fade runs even when the panel was opened by a pause.
#include "ui/DisableMeScript.h"

#include "core/GameManager.h"

void DisableMeScript::start() {
  WhatToDisable = &gameObject();
  cGroup = gameObject().getComponent<eng::CanvasGroup>();
}

void DisableMeScript::Disable() {
  // A panel closed in the very frame it first showed has not started yet.
  if (!WhatToDisable) start();
  startCoroutine(fadeOut());
  GameManager::ResumeTime();
}

eng::Coroutine DisableMeScript::fadeOut() {
  if (cGroup) {
    float a = cGroup->alpha;
    while (cGroup->alpha > 0) {
      a -= 0.2f;
      cGroup->alpha = a;
      co_await eng::seconds(stepWaitSeconds_);
    }
  }
  if (UIUNPAUSE && GameManager::instance) GameManager::instance->UI_PAUSE.release(WhatToDisable);
  // The alpha goes back before the panel hides: hiding stops this sequence.
  if (cGroup) cGroup->alpha = 1;
  if (WhatToDisable) WhatToDisable->setActive(false);
}
