// Design-time maker of tile curves: builds a straight, cap or bent curve into a buffer and bakes
// it into the SplineDataHolder on the same object. Only the curve-baking tool uses it.
#pragma once
#include <optional>

#include "engine/Math.h"
#include "engine/Object.h"
#include "motion/SplineDataHolder.h"

class SplineBaker : public eng::Cloneable<SplineBaker> {
 public:
  // Marker whose world position SetA/SetB/SetC read, played along the buffer by Simulate.
  eng::GameObject* bakeTarget = nullptr;
  // Bent curve: start -> A (straight), A -> C pulled toward B, C -> end (straight); tile units.
  eng::Vec3 start;
  eng::Vec3 end;
  eng::Vec3 A;
  eng::Vec3 B;
  eng::Vec3 C;
  // Points per section.
  int precision = 60;
  // Working points of the last bend evaluation.
  eng::Vec3 targetA;
  eng::Vec3 targetB;
  eng::Vec3 targetPoint;
  // The curve being built; unset until a command builds one.
  std::optional<SplinePoints> bufferData;
  // The marker is being played along the buffer, one point per frame.
  bool sim = false;
  int idx = 0;

  void SetA();
  void SetB();
  void SetC();
  // Builds the bent curve (3 * precision points) and starts the marker; does not bake.
  void Simulate();
  // Straight curve (0.5, 0) -> (0.5, 1), both ends included, then Bake.
  void BakeLine();
  // Cap curve (0.5, 0) toward the centre, stopping one step short of it, then Bake.
  void BakeCap();
  // Copies the buffer into this object's holder (adding one if needed); nothing without a buffer.
  void Bake();
  // The bend at completion (not clamped).
  eng::Vec3 nextStep(float completion);

  static float Normalize(float currentValue, float minimumValue, float maximumValue);
  static float Normalize(int currentValue, int minimumValue, int maximumValue);
  static float Normalize(float currentValue, float minimumValue, float maximumValue, float percent);
  static float Normalize(int currentValue, int minimumValue, int maximumValue, float percent);

 protected:
  // The working points are set when the tool wakes, before its first frame (the field `start`
  // takes the name of the start() hook, so awake() does that work).
  void awake() override;
  void update() override;
};
