// One generator for the run. Unseeded it starts from the generator's default seed, so a run that
// never seeds is repeatable; the game seeds it where it wants variety.
#include "engine/Random.h"

namespace eng {

std::mt19937& Random::generator() {
  static std::mt19937 gen;
  return gen;
}

void Random::seed(std::uint32_t s) { generator().seed(s); }

float Random::value() {
  // 24 random bits over 2^24 - 1 reach both ends of [0, 1] exactly.
  std::uint32_t bits = generator()() >> 8;
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

int Random::range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  std::uniform_int_distribution<int> d(min, maxExclusive - 1);
  return d(generator());
}

}  // namespace eng
