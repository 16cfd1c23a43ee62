// A won level's result kept for good: its stars under the choice's own key, and what the win
// changes besides for its kind (the run of days for the day's puzzle, the offer of the next made
// level, a pack level's completion), on disk at once.
#pragma once
#include "core/model/LevelChoice.h"

// The stars the win earns by the star rule, stored with the rest unless it is a test play, whose
// result is shown and never stored as the shipped level of the same name and number.
int recordWin(const LevelChoice& choice, int optimumMoves, int movesTaken);
