#include "core/solver/EndlessLevels.h"

namespace {
std::uint64_t mixed(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// A pack's base seed from its name, spelled out rather than std::hash so every build agrees.
std::uint64_t packSeed(const std::string& name) {
  std::uint64_t h = 0xE11D'1E55'0000'0000ull;
  for (unsigned char c : name) h = mixed(h ^ c);
  return h;
}
}  // namespace

LevelRequest endlessRequest(const PackSettings& pack, int index) {
  LevelRequest r;
  r.size = pack.sizes.empty() ? 5 : pack.sizes.back();
  r.seed = mixed(packSeed(pack.name) + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(index + 1));
  // The run stays in the upper half of the band: the player has just finished the pack's climb.
  const int span = pack.maxOptimum - pack.minOptimum;
  const int low = pack.minOptimum + span / 2;
  r.targetOptimum = low + static_cast<int>((r.seed >> 8) % static_cast<std::uint64_t>(pack.maxOptimum - low + 1));
  r.tolerance = r.targetOptimum > 6 ? 1 : 0;
  r.needBooster = pack.boosters && ((r.seed >> 4) % 100) < static_cast<std::uint64_t>(pack.boosterShare * 100);
  return r;
}

std::optional<GeneratedLevel> generateEndless(const PackSettings& pack, int index,
                                              std::span<const TileFlags> flagsById) {
  return generateLevel(pack, endlessRequest(pack, index), flagsById);
}
