// The orthographic camera. Rotation of the camera's object is not applied: the game never turns it.
#include "engine/Camera.h"

#include "engine/WorldState.h"

namespace eng {

Camera* Camera::main() {
  if (!World::exists()) return nullptr;
  for (auto* c : World::current().state().cameras)
    if (c->isActiveAndEnabled() && !c->gameObject().destroyed()) return c;
  return nullptr;
}

float Camera::pixelsPerUnit() const {
  int h = Screen::height();
  return orthographicSize > 0 && h > 0 ? static_cast<float>(h) / (2 * orthographicSize) : 1;
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
  float ppu = pixelsPerUnit();
  Vec3 c = gameObject().worldPosition();
  return {c.x + (screen.x - Screen::width() * 0.5f) / ppu, c.y + (screen.y - Screen::height() * 0.5f) / ppu, 0};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
  float ppu = pixelsPerUnit();
  Vec3 c = gameObject().worldPosition();
  return {(world.x - c.x) * ppu + Screen::width() * 0.5f, (world.y - c.y) * ppu + Screen::height() * 0.5f, 0};
}

// The world keeps every camera in creation order; main() picks from that list.
void Camera::awake() {}
void Camera::onDestroy() {}

}  // namespace eng
