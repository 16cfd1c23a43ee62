// The board's two set pieces: the begin wave, in which the tiles grow from the bottom-right corner
// outwards with a pop as each reaches its size, and the fly-off after the ball's run, in which every
// tile spins, swells and follows a curve of its own off the board. The board controller says when
// each starts and what follows it; the tiles, the ball and their curves are moved here.
#pragma once
#include <functional>

#include "core/model/Grid2D.h"
#include "core/model/MiniSpline.h"
#include "engine/Coroutine.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"

class BoardFlight {
 public:
  // --- scene data ---
  float xdisplace = 1;  // sideways spread of the fly-off curves (cells)
  float ydisplace = 1;  // rise and fall of the fly-off curves (cells)
  float displacementPower = 1;
  float timeToComplete = 1;  // seconds of the fly-off
  eng::Vec3 endAnimScaleFactor{1, 1, 1};
  float scaleRatioAnim = 0.2f;
  float tileMaxRandomRotation = 20;  // degrees
  float rotationFactor = 0.02f;

  // --- state ---
  // Each cell's fly-off curve, in the tile holder's space.
  Grid2D<MiniSpline> tileSpline;
  Grid2D<int> SoundCheck;  // 1 once the cell's tile has popped in the begin wave
  Grid2D<float> rotationHolder;
  float scaleFactor = 0.01f;
  float beginAnimScale = 0.1f;
  static constexpr float scaleFactorMin = 0.01f;

  // The curves and the pop record of an n x n board.
  void layOut(int n);
  // One frame of the begin wave: the tiles and the ball at their sizes, `pop` raised for every tile
  // that reached its full size. False once the wave is over: the farthest tile at full size, or
  // nothing to wait for on an empty board.
  bool beginStep(const Grid2D<eng::GameObject*>& tiles, eng::GameObject* ball, const eng::GameObject* farthest,
                 eng::Event<>& pop);
  // The fly-off of `tiles` and the ball, timeToComplete seconds of smoothed game time long; then
  // `landed`. A new spin for every win, from the local clock.
  eng::Coroutine fly(const Grid2D<eng::GameObject*>& tiles, eng::GameObject* ball, std::function<void()> landed);

 private:
  void flightFrame(const Grid2D<eng::GameObject*>& tiles, eng::GameObject* ball, float t, int bx, int by);
};
