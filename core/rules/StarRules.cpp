#include "core/rules/StarRules.h"

int starsEarned(int optimumMoves, int moves) {
  const float o = static_cast<float>(optimumMoves);
  const float m = static_cast<float>(moves);
  // Each threshold is rounded to a float before the comparison, as the rule is defined.
  const float third = o * StarRule::ThirdStarPercentage + o;
  const float second = o * StarRule::SecondStarPercentage + o;
  const float first = o * StarRule::FirstStarPercentage + o;
  if (third > m) return 3;
  if (second > m) return 2;
  if (first > m) return 1;
  return 0;
}

std::optional<int> starsToStore(int stored, int earned) {
  if (earned >= 3) return 3;
  if (earned > 0 && stored < earned) return earned;
  return std::nullopt;
}
