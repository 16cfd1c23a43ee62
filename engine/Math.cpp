// Numeric helpers whose exact rounding the game's rules depend on.
#include "engine/Math.h"

namespace eng {

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxStep) {
  Vec3 d = target - current;
  float dist = d.magnitude();
  if (dist <= maxStep || dist == 0) return target;
  return current + d / dist * maxStep;
}

int roundToInt(float v) {
  // Ties go to the even neighbour whatever the floating-point rounding mode is.
  double f = std::floor(static_cast<double>(v));
  double frac = static_cast<double>(v) - f;
  long long lo = static_cast<long long>(f);
  if (frac < 0.5) return static_cast<int>(lo);
  if (frac > 0.5) return static_cast<int>(lo + 1);
  return static_cast<int>((lo % 2 == 0) ? lo : lo + 1);
}

int ceilToInt(float v) { return static_cast<int>(std::ceil(v)); }

}  // namespace eng
