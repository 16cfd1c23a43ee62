// The adapters' shared order: other's priority minus one's own, clamped into an int so that two
// extreme priorities cannot overflow into the wrong sign.
#pragma once
#include <climits>

inline int priorityDifference(int mine, int other) {
  const long long d = static_cast<long long>(other) - static_cast<long long>(mine);
  if (d > INT_MAX) return INT_MAX;
  if (d < INT_MIN) return INT_MIN;
  return static_cast<int>(d);
}
