// Curve storage, reversed copies and the design-time turn.
#include "motion/SplineDataHolder.h"

#include <cmath>
#include <numbers>

// Gives each holder a curve array of its own: copying, assignment and push allocate a new one,
// while translate rewrites the current one in place. An array handed out earlier without reversal
// therefore keeps its points after a push but shows a later translate.
SplineDataHolder::SplineDataHolder(const SplineDataHolder& o)
    : eng::Cloneable<SplineDataHolder>(o),
      pivot(o.pivot),
      degrees(o.degrees),
      reverse(o.reverse),
      SplineData(std::make_shared<SplinePoints>(*o.SplineData)) {}

SplineDataHolder& SplineDataHolder::operator=(const SplineDataHolder& o) {
  if (this != &o) {
    pivot = o.pivot;
    degrees = o.degrees;
    reverse = o.reverse;
    SplineData = std::make_shared<SplinePoints>(*o.SplineData);
  }
  return *this;
}

void SplineDataHolder::push(const SplinePoints& newData) { SplineData = std::make_shared<SplinePoints>(newData); }

void SplineDataHolder::translate() {
  const double theta = static_cast<double>(degrees) * std::numbers::pi / 180.0;
  const float c = static_cast<float>(std::cos(theta));
  const float s = static_cast<float>(std::sin(theta));
  for (eng::Vec3& p : *SplineData) {
    // Rotates the offset from pivot: with 90 degrees about (0.5, 0.5), the point (0.5, 0) has
    // offset (0, -0.5) and lands on (1, 0.5).
    const eng::Vec3 d = p - pivot;
    p = {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c, pivot.z + d.z};
  }
}

SplineArray SplineDataHolder::reversedCopy() const {
  return std::make_shared<const SplinePoints>(SplineData->rbegin(), SplineData->rend());
}
