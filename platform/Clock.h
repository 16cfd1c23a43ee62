// The one place time comes in. The engine asks once per frame how long the last frame took.
#pragma once

namespace plat {

class Clock {
 public:
  virtual ~Clock() = default;
  // Real seconds since the previous call (the first call answers the nominal frame time).
  virtual double frameSeconds() = 0;
  // Real seconds since start-up, as of the last frameSeconds() call.
  virtual double sinceStartSeconds() const = 0;
  // Ticks of the local wall clock, for the few places the game wants the date or a seed.
  virtual long long localTicks() const = 0;
};

}  // namespace plat
