/*
 * Animates a board's tiles twice: they swell into view in a diagonal wave, and later fly off along
 * curves while turning and growing. layOut has to come first with the size of the board, since the
 * other steps index the curves and sound marks it builds. beginStep advances the wave by one step
 * per call and tells the caller whether to go on. fly is a coroutine that draws one pose per frame
 * through flightFrame and calls landed at the end.
 */
#include "core/BoardFlight.h"

#include <algorithm>
#include <cstdint>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"

void BoardFlight::layOut(int n) {
  tileSpline = Grid2D<MiniSpline>(n);
  const float power = displacementPower;
  for (int x = 0; x < n; ++x) {
    for (int y = 0; y < n; ++y) {
      const auto fx = static_cast<float>(x);
      const auto fy = static_cast<float>(y);
      tileSpline.at(x, y) = MiniSpline({fx, fy, 1}, {fx, fy + ydisplace * power, 1},
                                       {xdisplace * power * static_cast<float>(2 * x - n / 2), fy - 3 * ydisplace, 1});
    }
  }
  SoundCheck = Grid2D<int>(n, 0);
}

bool BoardFlight::beginStep(const Grid2D<eng::GameObject*>& tiles, eng::GameObject* ball,
                            const eng::GameObject* farthest, eng::Event<>& pop) {
  const int n = tiles.size();
  for (int x = n - 1; x >= 0; --x) {
    for (int y = 0; y < n; ++y) {
      eng::GameObject* tile = tiles.at(x, y);
      if (tile == nullptr) continue;
      // A tile's scale depends on x + y: with scaleFactor 2.5, cell (0, 0) is full size, (1, 1) is
      // at 0.5 and (2, 1) is held at scaleFactorMin.
      const float s =
          std::min(1.0f, std::max(scaleFactor - static_cast<float>(x) - static_cast<float>(y), scaleFactorMin));
      beginAnimScale = s;
      // The mark lets each tile pop once, although it stays at full size in later steps.
      if (s >= 1 && SoundCheck.at(x, y) == 0) {
        SoundCheck.at(x, y) = 1;
        pop();
      }
      tile->setLocalScale({s, s, 1});
    }
    // Columns run from high x to low, so the ball ends with the scale of the last tile visited.
    if (ball) ball->setLocalScale({beginAnimScale, beginAnimScale, 1});
  }
  scaleFactor += scaleRatioAnim;
  // An empty board has nothing to wait for.
  return !(farthest == nullptr || farthest->localScale().x == 1);
}

// tiles is a reference kept across frames, so the caller's grid must outlive the flight.
eng::Coroutine BoardFlight::fly(const Grid2D<eng::GameObject*>& tiles, eng::GameObject* ball,
                                std::function<void()> landed) {
  // A new spin for every win: the local clock, cut to 32 bits.
  const long long ticks =
      eng::World::current().platform().clock ? eng::World::current().platform().clock->localTicks() : 0;
  eng::Random::seed(static_cast<std::uint32_t>(static_cast<unsigned long long>(ticks)));
  const int n = tiles.size();
  rotationHolder = Grid2D<float>(n, 0.0f);
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y)
      if (tiles.at(x, y)) rotationHolder.at(x, y) = eng::Random::range(-tileMaxRandomRotation, tileMaxRandomRotation);
  const eng::Vec3 b = ball ? ball->localPosition() : eng::Vec3{};
  // The ball's cell is read before the first pose moves it; from then on it follows that cell's
  // curve.
  const int bx = eng::roundToInt(b.x);
  const int by = eng::roundToInt(b.y);
  const float time = timeToComplete;
  float t = 0;
  flightFrame(tiles, ball, t, bx, by);
  co_await eng::nextFrame();
  for (;;) {
    // The smoothed frame time still holds a few frames' worth after a pause stops game time; the
    // flight must stand still then, or it lands on a win screen whose opening cannot run.
    if (eng::Time::timeScale() > 0) t += eng::Time::smoothDeltaTime() / time;
    if (t >= 1) {
      landed();
      co_return;
    }
    flightFrame(tiles, ball, t, bx, by);
    co_await eng::nextFrame();
  }
}

void BoardFlight::flightFrame(const Grid2D<eng::GameObject*>& tiles, eng::GameObject* ball, float t, int bx, int by) {
  const int n = tiles.size();
  for (int x = 0; x < n; ++x) {
    for (int y = 0; y < n; ++y) {
      eng::GameObject* tile = tiles.at(x, y);
      if (tile == nullptr || tile->destroyed()) continue;
      tile->rotateZ(rotationHolder.at(x, y) * rotationFactor);
      if (tile->localScale().x < 1.4f) tile->setLocalScale(tile->localScale() + endAnimScaleFactor);
      tile->setLocalPosition(tileSpline.at(x, y).EvalAt(t));
    }
  }
  if (ball && tileSpline.inside(bx, by)) ball->setLocalPosition(tileSpline.at(bx, by).EvalAt(t));
}
