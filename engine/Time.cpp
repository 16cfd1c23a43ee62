// Frame times as game code reads them; World::runFrame sets them once per frame.
#include "engine/Time.h"

#include "engine/WorldState.h"

namespace eng {

namespace {
// Null without a world. The readers below then answer with neutral values: 0 for times and counts,
// 1 for the time scale and -1 for the target frame rate. The setters drop their value, so nothing
// set before the world exists is remembered.
World::State* state() { return World::exists() ? &World::current().state() : nullptr; }
}  // namespace

float Time::deltaTime() { return state() ? state()->deltaTime : 0; }
float Time::unscaledDeltaTime() { return state() ? state()->unscaledDeltaTime : 0; }
float Time::smoothDeltaTime() { return state() ? state()->smoothDeltaTime : 0; }
float Time::timeScale() { return state() ? state()->timeScale : 1; }
void Time::setTimeScale(float scale) {
  // Negative scales become 0, so -0.5 freezes game time instead of running it backwards.
  if (auto* s = state()) s->timeScale = scale < 0 ? 0 : scale;
}
double Time::time() { return state() ? state()->time : 0; }
double Time::unscaledTime() { return state() ? state()->unscaledTime : 0; }
std::uint64_t Time::frameCount() { return state() ? state()->frameCount : 0; }
int Time::targetFrameRate() { return state() ? state()->targetFrameRate : -1; }
void Time::setTargetFrameRate(int fps) {
  if (auto* s = state()) s->targetFrameRate = fps;
}

}  // namespace eng
