// A three-point (quadratic) curve, evaluated as nested linear interpolations with the completion
// clamped to 0..1; each board cell keeps one to fly its tile off the board when a level ends.
#pragma once
#include "engine/Math.h"

struct MiniSpline {
  eng::Vec3 pointA;  // completion 0
  eng::Vec3 pointB;  // control point
  eng::Vec3 pointC;  // completion 1

  MiniSpline() = default;
  MiniSpline(const eng::Vec3& a, const eng::Vec3& b, const eng::Vec3& c) : pointA(a), pointB(b), pointC(c) {}

  eng::Vec3 EvalAt(float completion) const { return EvalAt(completion, pointA, pointB, pointC); }
  // Evaluates the given points; the stored ones are neither read nor changed.
  static eng::Vec3 EvalAt(float completion, const eng::Vec3& a, const eng::Vec3& b, const eng::Vec3& c) {
    const float t = eng::clamp01(completion);
    const eng::Vec3 p = eng::lerp(a, b, t);
    const eng::Vec3 q = eng::lerp(b, c, t);
    return eng::lerp(p, q, t);
  }
};
