// Where a level sits in its pack. The numbering climbs the way a player meets the levels: bigger
// boards later, then a higher difficulty score (slides weighted by the traps and the ways in), then
// a longer proven optimum. The pack's first level stays first whatever it measures: it opens the
// band and may teach (easy 1 is the tutorial, medium 1 the booster lesson). The generator numbers
// a new pack this way and the renumbering tool puts an existing pack back in this order, so both
// go through here.
#pragma once
#include <cstddef>
#include <span>
#include <vector>

struct LevelOrderKey {
  int boardSize = 0;
  double score = 0;
  int optimum = 0;
};

// Strict weak order: board size, then score, then optimum.
bool climbsBefore(const LevelOrderKey& a, const LevelOrderKey& b);

// The play order of a pack whose levels are given in their present order: entry k is the index of
// the level to number k + 1. Index 0 stays first; the rest are sorted stably, so levels that
// measure the same keep their present order and a pack already in order comes back unchanged.
std::vector<std::size_t> climbingOrder(std::span<const LevelOrderKey> keys);
