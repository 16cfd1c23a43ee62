// Polled once per frame: the engine has no pointer-enter notification, and a rect that moves or
// appears under a resting mouse must count as entered too.
#include "ui/PointerOverTrigger.h"

#include "engine/Input.h"
#include "engine/Ui.h"

void PointerOverTrigger::update() {
  const auto* rect = gameObject().getComponent<eng::UiRect>();
  const bool now = rect != nullptr && rect->containsScreenPoint(eng::Input::mousePosition());
  if (now == over_) return;
  over_ = now;
  if (now)
    onEnter.invoke();
  else
    onExit.invoke();
}

void PointerOverTrigger::onDisable() {
  if (!over_) return;
  over_ = false;
  onExit.invoke();
}
