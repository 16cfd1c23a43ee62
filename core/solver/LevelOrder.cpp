/*
 * Sorts level indices by board size, then score, then optimum, leaving the keys untouched.
 */
#include "core/solver/LevelOrder.h"

#include <algorithm>
#include <numeric>

bool climbsBefore(const LevelOrderKey& a, const LevelOrderKey& b) {
  if (a.boardSize != b.boardSize) return a.boardSize < b.boardSize;
  if (a.score != b.score) return a.score < b.score;
  return a.optimum < b.optimum;
}

std::vector<std::size_t> climbingOrder(std::span<const LevelOrderKey> keys) {
  std::vector<std::size_t> order(keys.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Index 0 stays first whatever its key, and an empty list must not reach begin() + 1.
  if (order.size() > 1) {
    std::stable_sort(order.begin() + 1, order.end(),
                     [&](std::size_t a, std::size_t b) { return climbsBefore(keys[a], keys[b]); });
  }
  return order;
}
