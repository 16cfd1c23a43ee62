// The frame's pointer and keys, read from the input polled once at the start of the frame.
#include "engine/Input.h"

#include <algorithm>

#include "engine/WorldState.h"

namespace eng {

namespace {

// Null until a World exists, so each reader below must test it and fall back to false, zero or an
// empty value. The pointer leads into the current world's state, so it is fetched on every call
// and not kept.
const plat::FrameInput* frame() { return World::exists() ? &World::current().state().input : nullptr; }

// The range test comes before the cast, because -1 as a size_t would index far past the array.
bool button(const std::array<bool, plat::kPointerButtons>& a, int index) {
  return index >= 0 && index < plat::kPointerButtons && a[static_cast<std::size_t>(index)];
}

bool contains(const std::vector<plat::Key>& keys, plat::Key key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

bool Input::getMouseButton(int index) { return frame() && button(frame()->held, index); }
bool Input::getMouseButtonDown(int index) { return frame() && button(frame()->pressed, index); }
bool Input::getMouseButtonUp(int index) { return frame() && button(frame()->released, index); }
float Input::mouseWheel() { return frame() ? frame()->wheelY : 0.0f; }
Vec3 Input::mousePosition() { return frame() ? Vec3{frame()->pointerX, frame()->pointerY, 0} : Vec3{}; }
bool Input::getKeyDown(plat::Key key) { return frame() && contains(frame()->keysDown, key); }
bool Input::getKeyUp(plat::Key key) { return frame() && contains(frame()->keysUp, key); }
// Returns a reference, so the empty fallback is static and outlives the call.
const std::vector<plat::Key>& Input::keysDown() {
  static const std::vector<plat::Key> none;
  return frame() ? frame()->keysDown : none;
}
unsigned Input::keyModifiers() { return frame() ? frame()->keyModifiers : 0; }
int Input::touchCount() { return frame() ? static_cast<int>(frame()->touches.size()) : 0; }

Touch Input::getTouch(int index) {
  if (!frame() || index < 0 || index >= touchCount()) return {};
  const plat::TouchPoint& t = frame()->touches[static_cast<std::size_t>(index)];
  // Ended is tested first, so a finger that went down and up within one frame reports Ended and
  // its Began is not seen.
  const Touch::Phase phase = t.ended ? Touch::Phase::Ended : t.began ? Touch::Phase::Began : Touch::Phase::Moved;
  return Touch{t.id, Vec3{t.x, t.y, 0}, phase};
}

// Read from the world's state, not from the polled input.
bool Input::pointerOverUi() { return World::exists() && World::current().state().pressTakenByUi; }

}  // namespace eng
