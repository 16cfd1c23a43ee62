// The ball's run along a finished pipe: the path laid through the curves of its tiles, the ball
// moved along it at its speed (faster once fast-forwarded), and the boosters' marks on the way.
// The board controller starts it when the pipe closes and takes over when the ball arrives.
#pragma once
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "motion/AcceleroPath.h"
#include "motion/MotionPath.h"

class SplineDataHolder;

class BallRun {
 public:
  // --- scene data ---
  int ballSpeed = 5;               // path positions per second
  int ballSpeedFastForward = 100;  // after fast-forward

  // --- state ---
  std::vector<SplineDataHolder*> tilesSplines;  // the pipe's curves, start first
  MotionPath ballPath;
  AcceleroPath ballAudioAcceleroPath;
  bool ballAnim = false;  // the ball is rolling
  int ballAnimIterator = 0;

  // Lays the path through the curves of the pipe's tiles, start first, and sets the ball rolling;
  // false, with nothing rolling, when a tile has no curve: the ball would have nowhere to go.
  bool roll(const std::vector<eng::GameObject*>& pipe);
  // Whether a path was laid for this board: from then on the pipe is done, rolling or not.
  bool laid() const { return ballPath.GetSize() > 0; }
  // One frame of the run: the ball on its position, `onBooster` raised as it passes each booster's
  // mark. True in the frame it arrives, when the run is over.
  bool step(float deltaTime, eng::GameObject* ball, eng::Event<>& onBooster);
  // The rest of the run at the fast-forward speed; false when no ball is rolling.
  bool fastForward();
};
