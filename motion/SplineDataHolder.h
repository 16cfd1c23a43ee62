// The ball's curve through one tile, in tile units (the cell's unit square, centre (0.5, 0.5)),
// carried by every tile template and copied with each placed tile. The game only reads it; push
// and translate are the baking tool's.
#pragma once
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

using SplinePoints = std::vector<eng::Vec3>;
// A curve handed out for reading: either the holder's own array or a reversed copy owned by the
// caller. Shared pointers let a caller tell the two apart, and keep the copy alive without a leak.
using SplineArray = std::shared_ptr<const SplinePoints>;

class SplineDataHolder : public eng::Cloneable<SplineDataHolder> {
 public:
  // Centre of the turn that translate applies (tile units).
  eng::Vec3 pivot{0.5f, 0.5f, 0};
  // Turn applied by translate, degrees, counter-clockwise positive.
  float degrees = 0;
  // Run the curve against the order the motion-path rule picks (set on every start tile).
  bool reverse = false;
  // The curve in stored order; at least one point once baked.
  std::shared_ptr<SplinePoints> SplineData = std::make_shared<SplinePoints>();

  SplineDataHolder() = default;
  // Copies own their curve: a copy's translate or push never reaches the template.
  SplineDataHolder(const SplineDataHolder& o);
  SplineDataHolder& operator=(const SplineDataHolder& o);

  // Stores a copy of newData's points.
  void push(const SplinePoints& newData);
  // Turns every point about pivot by degrees, in place; calls accumulate.
  void translate();

  eng::Vec3 getFirstDataPoint() const { return SplineData->front(); }
  eng::Vec3 getLastDataPoint() const { return SplineData->back(); }
  int getSize() const { return static_cast<int>(SplineData->size()); }

  SplineArray getNormalData() const { return reverse ? reversedCopy() : SplineArray(SplineData); }
  SplineArray getReverseData() const { return reverse ? SplineArray(SplineData) : reversedCopy(); }
  SplineArray getForcedNormalData() const { return SplineData; }
  SplineArray getForcedReverseData() const { return reversedCopy(); }

 private:
  SplineArray reversedCopy() const;
};
