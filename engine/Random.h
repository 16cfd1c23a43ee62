// A seedable generator shared by the game (the fly-off spin, the editor's scramble, the generator).
#pragma once
#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  static void seed(std::uint32_t seed);
  static float value();                      // [0, 1]
  static float range(float min, float max);  // [min, max]
  static int range(int min, int maxExclusive);
  static std::mt19937& generator();
};

}  // namespace eng
