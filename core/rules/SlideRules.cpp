/*
 * Decides and performs one-cell slides on a flat grid of tile ids, and turns a drag into a
 * direction. The legality test reads the grid without changing it, and applySlide changes it
 * without repeating that test, so callers check first. The drag choice is pure geometry and never
 * looks at the board.
 */
#include "core/rules/SlideRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
bool onBoard(std::span<const int> grid, int N, int x, int y) {
  // Both coordinates are tested, not just the cell number: on a 5 x 5 board (1, 5) would otherwise
  // pass as cell 10, which is (2, 0).
  return x >= 0 && y >= 0 && x < N && y < N && static_cast<std::size_t>(x * N + y) < grid.size();
}
}  // namespace

bool cellIsEmpty(std::span<const int> grid, int N, int x, int y) {
  return onBoard(grid, N, x, y) && grid[static_cast<std::size_t>(x * N + y)] == 0;
}

bool isLegalSlide(std::span<const int> grid, int N, int fromX, int fromY, int toX, int toY,
                  std::span<const TileFlags> flagsById) {
  if (!onBoard(grid, N, fromX, fromY) || !cellIsEmpty(grid, N, toX, toY)) return false;
  // A sum of exactly 1 rules out diagonals, longer moves and a tile staying put.
  if (std::abs(fromX - toX) + std::abs(fromY - toY) != 1) return false;
  const int id = grid[static_cast<std::size_t>(fromX * N + fromY)];
  return id > 0 && static_cast<std::size_t>(id) < flagsById.size() && flagsById[static_cast<std::size_t>(id)].movable;
}

void applySlide(std::span<int> grid, int N, int fromX, int fromY, int toX, int toY) {
  if (!onBoard(grid, N, fromX, fromY) || !onBoard(grid, N, toX, toY)) return;
  int& from = grid[static_cast<std::size_t>(fromX * N + fromY)];
  // Whatever the target held is overwritten, and the source must be copied before it is cleared.
  grid[static_cast<std::size_t>(toX * N + toY)] = from;
  from = 0;
}

CellStep stepAgainstDrag(float startX, float startY, float pointerX, float pointerY) {
  auto distanceTo = [&](float x, float y) { return std::hypot(pointerX - x, pointerY - y); };
  const float distanceA = distanceTo(startX, startY + 1);
  const float distanceB = distanceTo(startX, startY - 1);
  const float distanceC = distanceTo(startX - 1, startY);
  const float distanceD = distanceTo(startX + 1, startY);
  const float max = std::max(std::max(distanceA, distanceB), std::max(distanceC, distanceD));
  // Exact comparison works because max is a copy of one of the four. A drag 3 to the right gives
  // distance 4 from the left neighbour, the largest, so the result is {-1, 0}. With no drag all
  // four tie and {0, 1} is returned.
  if (distanceA == max) return {0, 1};
  if (distanceB == max) return {0, -1};
  if (distanceC == max) return {-1, 0};
  return {1, 0};
}
