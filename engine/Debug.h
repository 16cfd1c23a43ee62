// Design-time overlays: line segments drawn over the world (after every sprite, before the
// canvases) through the main camera, for tools like the curve baker. Not for the game's own look.
#pragma once
#include "engine/Math.h"

namespace eng {

struct Debug {
  // World units; shown for `seconds` of real time, and in at least one drawn frame even when 0.
  static void drawLine(const Vec3& from, const Vec3& to, const Color& colour, float seconds = 0);
};

}  // namespace eng
