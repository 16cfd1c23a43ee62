// A new callback bound to this element's OnBack is made for both the push and the removal; they
// compare equal by (element, operation), which is how the removal finds the pushed entry.
#include "ui/KeyPressAction.h"

#include "engine/Event.h"

void KeyPressAction::OnBack() {
  // A copy: a callback may hide this element or change the bindings while they run.
  auto callbacks = onBack;
  for (auto& cb : callbacks)
    if (cb) cb();
}

KeyPressHandler::Action KeyPressAction::boundAction() {
  return {this, eng::Event<>::keyOf(&KeyPressAction::OnBack), [this] { OnBack(); }, leavesGame};
}

void KeyPressAction::onEnable() {
  if (auto* h = handler.get()) h->PushAction(boundAction());
}

void KeyPressAction::onDisable() {
  if (auto* h = handler.get()) h->RemoveAction(boundAction());
}
