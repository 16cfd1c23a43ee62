/*
 * Resizes and recentres the sprite on the main camera's orthographic view in lateUpdate.
 */
#include "ui/ViewBackdrop.h"

#include "engine/Camera.h"
#include "engine/Sprite.h"
#include "engine/World.h"

void ViewBackdrop::lateUpdate() {
  eng::Camera* cam = eng::Camera::main();
  auto* r = gameObject().getComponent<eng::SpriteRenderer>();
  if (!cam || !r || eng::Screen::height() <= 0) return;
  // orthographicSize is half the view height: 5 on a 1920x1080 screen gives h 10, w about 17.8.
  const float h = 2 * cam->orthographicSize;
  const float w = h * static_cast<float>(eng::Screen::width()) / static_cast<float>(eng::Screen::height());
  r->size = {w + 0.5f, h + 0.5f};
  const eng::Vec3 c = cam->gameObject().worldPosition();
  gameObject().setWorldPosition({c.x, c.y, 0});
}

void ViewBackdrop::start() { lateUpdate(); }
