/*
 * Turns the platform clock's local ticks into a day number, afresh on each call.
 */
#include "core/model/Today.h"

#include "core/rules/Calendar.h"
#include "engine/World.h"

long long todayOnGameClock() {
  if (!eng::World::exists()) return 0;
  const plat::Clock* clock = eng::World::current().platform().clock;
  return clock ? dayOfLocalTicks(clock->localTicks()) : 0;
}
