// The motion-path indices at which booster stretches begin, consumed in order by the ball run.
#pragma once
#include <queue>

class AcceleroPath {
 public:
  std::queue<int> targetFrames;

  void Insert(int frame) { targetFrames.push(frame); }
  // Head of the queue, or -1 when it is empty.
  int GetCurrent() const { return targetFrames.empty() ? -1 : targetFrames.front(); }
  void Advance() {
    if (!targetFrames.empty()) targetFrames.pop();
  }
};
