// The star rule: moves measured against the level's optimum. The thresholds are computed in 32-bit
// floats on purpose; in them, 13 moves on an optimum of 10 are not below 10 * 0.3 + 10, while the
// same sum taken in doubles (from the same float shares) lies just above 13 and would pay three.
#pragma once
#include <optional>

struct StarRule {
  // Shares of the optimum added to it for each threshold.
  static constexpr float FirstStarPercentage = 0.7f;
  static constexpr float SecondStarPercentage = 0.5f;
  static constexpr float ThirdStarPercentage = 0.3f;
};

// Stars a win earns, 0 to 3: three below optimum * 1.3, two below * 1.5, one below * 1.7.
int starsEarned(int optimumMoves, int moves);

// What the star key holds after a win that earned `earned` when it held `stored` (0 when absent):
// three always overwrite, one or two only raise; nothing to write when the stored result stands.
std::optional<int> starsToStore(int stored, int earned);
