// The orthographic main camera: centred on its object's world position, orthographicSize world
// units from the centre to the top edge, the width following the screen's aspect.
#pragma once
#include "engine/Math.h"
#include "engine/Object.h"

namespace eng {

class Camera : public Cloneable<Camera> {
 public:
  float orthographicSize = 5;  // world units, half the view height
  Color backgroundColor = Color::hex(0x1b2a3a);

  static Camera* main();  // the first active camera of the scene, or null
  // Screen pixels (origin lower left) to world; z of the result is 0.
  Vec3 screenToWorldPoint(const Vec3& screen) const;
  Vec3 worldToScreenPoint(const Vec3& world) const;
  float pixelsPerUnit() const;

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace eng
