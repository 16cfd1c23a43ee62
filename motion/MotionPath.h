// The ball's positions along one complete pipe: the tiles' curves joined end to end in pipe order,
// each turned so that it begins at the end nearer to where the previous one left off.
#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "motion/SplineDataHolder.h"

class AcceleroPath;

class MotionPath {
 public:
  // Ball positions, local positions in the board frame, in visiting order.
  std::vector<eng::Vec3> PathData;
  // Next entry Append writes.
  int lastWrite = 0;
  // The tile whose curve was appended last.
  eng::GameObject* lastObject = nullptr;

  // parts: the holder of every tile on the pipe, start first, finish last; at least two. Each
  // booster tile's first index goes into audioFrameData.
  void GenerateData(const std::vector<SplineDataHolder*>& parts, AcceleroPath& audioFrameData);
  void GenerateData(const std::vector<SplineDataHolder*>& parts);
  // Writes data moved into the board frame (translateData is the tile's cell centre) from lastWrite on.
  void Append(const SplinePoints& data, const eng::Vec3& translateData);

  int GetSize() const { return static_cast<int>(PathData.size()); }
  eng::Vec3 GetData(int i) const { return PathData[static_cast<std::size_t>(i)]; }

 private:
  void appendFrom(const SplinePoints& data, bool backwards, const eng::Vec3& translateData);
  void generate(const std::vector<SplineDataHolder*>& parts, AcceleroPath* audioFrameData);
};
