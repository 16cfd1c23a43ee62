// The back-key stack: only the top action runs, and running it does not pop it; an element leaves
// the stack by being hidden (KeyPressAction::onDisable).
#include "ui/KeyPressHandler.h"

#include <algorithm>

#include "engine/Input.h"

void KeyPressHandler::PushAction(Action action) { list.push_back(std::move(action)); }

void KeyPressHandler::RemoveAction(const Action& action) {
  auto it = std::find(list.begin(), list.end(), action);
  if (it != list.end()) list.erase(it);
}

void KeyPressHandler::DoAction() {
  if (list.empty()) return;
  // A copy: the action may hide its element, which edits the list while it runs.
  auto call = list.back().call;
  if (call) call();
}

std::size_t KeyPressHandler::pressesBeforeLeaving() const {
  return static_cast<std::size_t>(
      std::count_if(list.begin(), list.end(), [](const Action& a) { return !a.leavesGame; }));
}

void KeyPressHandler::update() {
  if (eng::Input::getKeyUp(toHandle)) DoAction();
}
