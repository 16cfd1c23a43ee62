// Box colliders and the zero-length point ray cast that picks what lies under the pointer.
#pragma once
#include "engine/Math.h"
#include "engine/Object.h"

namespace eng {

class BoxCollider2D : public Cloneable<BoxCollider2D> {
 public:
  Vec2 size{1, 1};  // world units at scale 1, centred on the object plus offset
  Vec2 offset{0, 0};
};

struct RaycastHit2D {
  BoxCollider2D* collider = nullptr;
  explicit operator bool() const { return collider != nullptr; }
  GameObject* gameObject() const { return collider ? &collider->gameObject() : nullptr; }
};

struct Physics2D {
  // The collider containing the world point, among enabled colliders on active objects (scale and
  // turn applied). Where several overlap, the most recently created wins: overlays are made after
  // what they cover. The direction of a zero-length ray plays no part, so it is not asked for.
  static RaycastHit2D raycast(const Vec2& worldPoint);
};

}  // namespace eng
