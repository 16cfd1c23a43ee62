/*
 * Lays a path through a pipe's tile curves, then walks an index along it frame by frame, raising
 * the booster event at each queued mark. roll must succeed before step or fastForward has any
 * effect.
 */
#include "motion/BallRun.h"

#include <algorithm>

#include "engine/Log.h"
#include "motion/SplineDataHolder.h"

bool BallRun::roll(const std::vector<eng::GameObject*>& pipe) {
  tilesSplines.assign(pipe.size(), nullptr);
  for (std::size_t i = 0; i < pipe.size(); ++i)
    tilesSplines[i] = pipe[i] ? pipe[i]->getComponent<SplineDataHolder>() : nullptr;
  // Checked before the path is generated, because that step dereferences every holder.
  if (std::find(tilesSplines.begin(), tilesSplines.end(), nullptr) != tilesSplines.end()) {
    DDebug::LogError("Path tile without a curve");
    return false;
  }
  ballPath = MotionPath{};
  ballPath.GenerateData(tilesSplines, ballAudioAcceleroPath);
  ballAnim = true;
  return true;
}

bool BallRun::step(float deltaTime, eng::GameObject* ball, eng::Event<>& onBooster) {
  if (!ballAnim) return false;
  if (ball && ballAnimIterator < ballPath.GetSize()) ball->setLocalPosition(ballPath.GetData(ballAnimIterator));
  // Rounded up to whole positions: at speed 100 a 0.016 s frame gives 1.6, so the index moves 2.
  ballAnimIterator += eng::ceilToInt(deltaTime * static_cast<float>(ballSpeed));
  // An empty queue reports -1, which any index would pass, hence the second test. At most one mark
  // is consumed per frame.
  if (ballAnimIterator >= ballAudioAcceleroPath.GetCurrent() && ballAudioAcceleroPath.GetCurrent() != -1) {
    onBooster();
    ballAudioAcceleroPath.Advance();
  }
  if (ballAnimIterator <= ballPath.GetSize() - 1) return false;
  ballAnim = false;
  ballAnimIterator = 0;
  return true;
}

bool BallRun::fastForward() {
  if (!ballAnim) return false;
  ballSpeed = ballSpeedFastForward;
  return true;
}
