// How far the numbers the game stores can reach in play. A number read from preferences is
// clamped to its range before arithmetic uses it: the file may have been edited by hand or
// written by another version, and a counter at the 32-bit limit would overflow at its next step.
#pragma once

namespace stored {

// Days since 1970 up to the last day of the year 9999; -1 is "never". The day's puzzle is numbered
// by its day, so level numbers reach as far (0 and below: no level, as a chosen number can be).
inline constexpr int kLastDay = 2932896;
inline constexpr int kLastLevelNumber = kLastDay;
// Counts that move one at a time (hints, ads shown, levels played, days in a run, levels made):
// past any player's count either way (the hint count may go below zero, a rate target of -1
// means every level), and a long way inside the 32-bit limits.
inline constexpr int kMostCount = 1000000000;

}  // namespace stored
