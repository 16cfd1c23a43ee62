// Joining the pipe's tile curves into the ball's path, with the booster start indices.
#include "motion/MotionPath.h"

#include "core/model/Tile.h"
#include "motion/AcceleroPath.h"

void MotionPath::GenerateData(const std::vector<SplineDataHolder*>& parts, AcceleroPath& audioFrameData) {
  generate(parts, &audioFrameData);
}

void MotionPath::GenerateData(const std::vector<SplineDataHolder*>& parts) { generate(parts, nullptr); }

void MotionPath::Append(const SplinePoints& data, const eng::Vec3& translateData) {
  const eng::Vec3 corner = translateData - eng::Vec3(0.5f, 0.5f, 0);
  for (std::size_t k = 0; k < data.size(); ++k) PathData[static_cast<std::size_t>(lastWrite) + k] = corner + data[k];
  lastWrite += static_cast<int>(data.size());
}

void MotionPath::appendFrom(const SplinePoints& data, bool backwards, const eng::Vec3& translateData) {
  if (!backwards) {
    Append(data, translateData);
    return;
  }
  const eng::Vec3 corner = translateData - eng::Vec3(0.5f, 0.5f, 0);
  const std::size_t n = data.size();
  for (std::size_t k = 0; k < n; ++k) PathData[static_cast<std::size_t>(lastWrite) + k] = corner + data[n - 1 - k];
  lastWrite += static_cast<int>(n);
}

void MotionPath::generate(const std::vector<SplineDataHolder*>& parts, AcceleroPath* audioFrameData) {
  std::size_t total = 0;
  for (const SplineDataHolder* part : parts) total += part->SplineData->size();
  PathData.assign(total, eng::Vec3{});
  lastWrite = 0;
  if (parts.size() < 2) return;

  // The first tile is oriented toward the second, so the ball leaves the start toward the pipe.
  const eng::GameObject* reference = &parts[1]->gameObject();
  eng::Vec3 offset{0, 0, 0};
  for (SplineDataHolder* part : parts) {
    eng::GameObject& tile = part->gameObject();
    if (audioFrameData != nullptr) {
      const Tile* flags = tile.getComponent<Tile>();
      if (flags != nullptr && flags->isAccelero) audioFrameData->Insert(lastWrite);
    }
    const eng::Vec3 exitPoint = reference->worldPosition() + offset;
    const eng::Vec3 tilePosition = tile.worldPosition();
    const float toFirst = eng::distance(exitPoint, tilePosition + part->getFirstDataPoint());
    const float toLast = eng::distance(exitPoint, tilePosition + part->getLastDataPoint());
    // The stored curve is read forwards or backwards in place: what getReverseData() and
    // getNormalData() hand out, without the reversed copy per tile.
    const bool runReversed = toFirst > toLast;
    appendFrom(*part->SplineData, runReversed != part->reverse, tile.localPosition());
    offset = runReversed ? part->getFirstDataPoint() : part->getLastDataPoint();
    reference = &tile;
    lastObject = &tile;
  }
}
