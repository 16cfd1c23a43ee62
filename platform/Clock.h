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
  // Milliseconds since 1970-01-01 00:00 of the local wall clock (UTC plus the zone's offset), for
  // the few places the game wants the date or a seed. The headless clock answers a fixed date
  // that advances with its stepped frames.
  virtual long long localTicks() const = 0;
};

}  // namespace plat
