// The point ray cast: the newest enabled collider on an active object whose box holds the point.
#include "engine/Physics.h"

#include <cmath>

#include "engine/WorldState.h"

namespace eng {

RaycastHit2D Physics2D::raycast(const Vec2& worldPoint) {
  if (!World::exists()) return {};
  auto& list = World::current().state().colliders;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    BoxCollider2D* c = *it;
    if (!c->isActiveAndEnabled() || c->gameObject().destroyed()) continue;
    const GameObject& o = c->gameObject();
    Vec3 s = o.worldScale();
    if (s.x == 0 || s.y == 0) continue;
    Vec3 local = o.worldToLocal({worldPoint.x, worldPoint.y, o.worldPosition().z});
    float dx = local.x - c->offset.x, dy = local.y - c->offset.y;
    if (std::fabs(dx) <= c->size.x * 0.5f && std::fabs(dy) <= c->size.y * 0.5f) return {c};
  }
  return {};
}

}  // namespace eng
