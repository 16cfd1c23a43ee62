// The three curve shapes of the baking tool and the marker playback.
#include "motion/SplineBaker.h"

#include <cmath>

#include "engine/Debug.h"
#include "engine/Math.h"

namespace {
constexpr eng::Color kPreviewColour{1, 0, 0, 1};
// Shorter than any frame: each segment lives for the frame that drew it.
constexpr float kPreviewSeconds = 0.01f;
// Point count of p * extra + p, rounded half to even as the tool always has.
int pointCount(int p, float sections) {
  // With p = 60, two sections give 30 + 120 = 150 points and one section gives 30 + 60 = 90.
  return eng::roundToInt(static_cast<float>(p) * 0.5f + static_cast<float>(p) * sections);
}
}  // namespace

// Without a marker the point keeps its present value; SetB and SetC do the same.
void SplineBaker::SetA() {
  if (bakeTarget) A = bakeTarget->worldPosition();
}
void SplineBaker::SetB() {
  if (bakeTarget) B = bakeTarget->worldPosition();
}
void SplineBaker::SetC() {
  if (bakeTarget) C = bakeTarget->worldPosition();
}

// A quadratic Bézier point by repeated interpolation: first along A-B and B-C, then between those
// two results. At 0.5 this gives A/4 + B/2 + C/4, so the curve is pulled toward B without reaching
// it.
eng::Vec3 SplineBaker::nextStep(float completion) {
  const float t = completion;
  targetA = A + (B - A) * t;
  targetB = B + (C - B) * t;
  targetPoint = targetA + (targetB - targetA) * t;
  return targetPoint;
}

// Each section's fraction starts at 0 and stops one step short of 1, so the joints A and C appear
// once, as the first point of the next section. With precision 60 the sections fill 0-59, 60-119
// and 120-179, and the last point lies 59/60 of the way from C to end.
void SplineBaker::Simulate() {
  const int p = precision;
  SplinePoints buffer(static_cast<std::size_t>(3 * p));
  targetA = A;
  targetB = B;
  targetPoint = A;
  for (int i = 0; i < p; ++i)
    buffer[static_cast<std::size_t>(i)] = start + (A - start) * (static_cast<float>(i) / static_cast<float>(p));
  for (int i = p; i < 2 * p; ++i)
    buffer[static_cast<std::size_t>(i)] = nextStep(static_cast<float>(i - p) / static_cast<float>(2 * p - p));
  for (int i = 2 * p; i < 3 * p; ++i)
    buffer[static_cast<std::size_t>(i)] =
        C + (end - C) * (static_cast<float>(i - 2 * p) / static_cast<float>(3 * p - 2 * p));
  bufferData = std::move(buffer);
  // Rewinds playback, so a call made during a run starts the marker again from the first point.
  idx = 0;
  sim = true;
}

void SplineBaker::BakeLine() {
  const int n = pointCount(precision, 2.0f);
  SplinePoints buffer(static_cast<std::size_t>(n));
  // Dividing by n - 1 puts the last point exactly at y = 1; a single point would divide by zero,
  // so it gets y = 0.
  for (int i = 0; i < n; ++i)
    buffer[static_cast<std::size_t>(i)] = {0.5f, n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f, 0};
  bufferData = std::move(buffer);
  Bake();
}

void SplineBaker::BakeCap() {
  const int n = pointCount(precision, 1.0f);
  SplinePoints buffer(static_cast<std::size_t>(n));
  // Divides by n, not n - 1: with 90 points the last y is 89/90 * 0.5, about 0.494.
  for (int i = 0; i < n; ++i)
    buffer[static_cast<std::size_t>(i)] = {0.5f, (static_cast<float>(i) / static_cast<float>(n)) * 0.5f, 0};
  bufferData = std::move(buffer);
  Bake();
}

void SplineBaker::Bake() {
  if (!bufferData) return;
  SplineDataHolder* holder = gameObject().getComponent<SplineDataHolder>();
  if (holder == nullptr) holder = gameObject().addComponent<SplineDataHolder>();
  holder->push(*bufferData);
}

// The result is not clamped: 15 in the range 0 to 10 gives 1.5. The two bounds must differ.
float SplineBaker::Normalize(float currentValue, float minimumValue, float maximumValue) {
  return (currentValue - minimumValue) / (maximumValue - minimumValue);
}
// Converts before dividing, so 1 in the range 0 to 4 gives 0.25 where integer division would give
// 0.
float SplineBaker::Normalize(int currentValue, int minimumValue, int maximumValue) {
  return Normalize(static_cast<float>(currentValue), static_cast<float>(minimumValue),
                   static_cast<float>(maximumValue));
}
float SplineBaker::Normalize(float currentValue, float minimumValue, float maximumValue, float percent) {
  return Normalize(currentValue, minimumValue, maximumValue) * percent;
}
float SplineBaker::Normalize(int currentValue, int minimumValue, int maximumValue, float percent) {
  return Normalize(currentValue, minimumValue, maximumValue) * percent;
}

void SplineBaker::awake() {
  targetA = A;
  targetB = B;
  targetPoint = A;
}

void SplineBaker::update() {
  // The designer judges the curve by eye: the buffer shows as red segments over the scene, redrawn
  // every frame so the picture follows each rebuild.
  if (bufferData) {
    const SplinePoints& points = *bufferData;
    for (std::size_t k = 0; k + 1 < points.size(); ++k)
      eng::Debug::drawLine(points[k], points[k + 1], kPreviewColour, kPreviewSeconds);
  }
  // Comes after the drawing, so the preview shows even when the marker is not playing.
  if (!sim) return;
  if (bufferData && idx < static_cast<int>(bufferData->size())) {
    if (bakeTarget) bakeTarget->setWorldPosition((*bufferData)[static_cast<std::size_t>(idx)]);
  } else {
    // Reached one frame after the last point was shown; the marker stays there.
    sim = false;
  }
  idx += 1;
}
