// Fixed values shared by the puzzle, the menus and the dispatcher: pack names in pack-index order,
// the star thresholds (32-bit floats on purpose: the star rule is defined in them) and a pref key.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/rules/StarRules.h"

struct Constants {
  static constexpr float FirstStarPercentage = StarRule::FirstStarPercentage;
  static constexpr float SecondStarPercentage = StarRule::SecondStarPercentage;
  static constexpr float ThirdStarPercentage = StarRule::ThirdStarPercentage;
  static inline const std::string SoundPrefSettings = "soundon";
  static inline const std::array<std::string, 6> Difficulties = {"easy", "medium", "hard", "extra", "extra2", "extra3"};
  // Same names, same order; a pack's position here is its pack index.
  static inline const std::vector<std::string> Difficulty = {"easy", "medium", "hard", "extra", "extra2", "extra3"};
};
