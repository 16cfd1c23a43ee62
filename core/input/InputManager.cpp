// Each query tests the flag anew, so switching it takes effect on the very next call.
#include "core/input/InputManager.h"

#include "engine/Input.h"

bool InputManager::GetMouseButton(int index) {
  return IsFaking ? MouseButtons[static_cast<std::size_t>(index)] : eng::Input::getMouseButton(index);
}

bool InputManager::GetMouseButtonDown(int index) {
  return IsFaking ? MouseButtonsDown[static_cast<std::size_t>(index)] : eng::Input::getMouseButtonDown(index);
}

bool InputManager::GetMouseButtonUp(int index) {
  return IsFaking ? MouseButtonsUp[static_cast<std::size_t>(index)] : eng::Input::getMouseButtonUp(index);
}

bool InputManager::PressTakenByUi() { return !IsFaking && eng::Input::pointerOverUi(); }

eng::Vec3 InputManager::mousePosition() { return IsFaking ? mPosition : eng::Input::mousePosition(); }
