// Frame times handed down by the engine; the clock is read in exactly one place (World::runFrame).
#pragma once
#include <cstdint>

namespace eng {

struct Time {
  static float deltaTime();          // game seconds of this frame (unscaled × time scale)
  static float unscaledDeltaTime();  // real seconds of this frame
  static float smoothDeltaTime();    // game seconds, smoothed over recent frames
  static float timeScale();
  static void setTimeScale(float scale);  // 0 freezes game time
  static double time();                   // game seconds since start
  static double unscaledTime();           // real seconds since start
  static std::uint64_t frameCount();      // frames begun since start (the first frame is 1)
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);  // -1: as fast as vsync allows
};

}  // namespace eng
