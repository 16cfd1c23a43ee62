// The slide, the puzzle's only move: a movable tile goes one cell up, down, left or right into an
// empty cell. One home for the board controller, the editor, the solver and the generator, so a
// slide one of them allows is a slide all of them allow. Grids are tile ids by cell number
// x * N + y, 0 = empty, as in the path walk.
#pragma once
#include <span>

#include "core/rules/PathRules.h"

// Whether cell (x, y) lies on the N x N board and holds no tile.
bool cellIsEmpty(std::span<const int> grid, int N, int x, int y);

// Whether the tile at (fromX, fromY) may slide to (toX, toY): both cells on the board, orthogonal
// neighbours, a tile the catalogue calls movable at the first, nothing at the second.
bool isLegalSlide(std::span<const int> grid, int N, int fromX, int fromY, int toX, int toY,
                  std::span<const TileFlags> flagsById);

// Moves whatever (fromX, fromY) holds to (toX, toY) and empties (fromX, fromY); nothing happens when
// either cell is off the board. Legality is the caller's to check: undo moves a tile back the way
// it came, which is always open.
void applySlide(std::span<int> grid, int N, int fromX, int fromY, int toX, int toY);

// One cell step (dx, dy), each -1, 0 or 1.
struct CellStep {
  int dx = 0;
  int dy = 0;
  bool operator==(const CellStep&) const = default;
};

// The direction choice of a drag from (startX, startY) to the pointer (pointerX, pointerY), in any
// one unit (screen pixels): the unit neighbour of the start farthest from the pointer, tried up,
// down, left, right on ties. It points against the drag; the tile moves by its negation.
CellStep stepAgainstDrag(float startX, float startY, float pointerX, float pointerY);

// Calls f(fromCell, toCell) for every legal slide, empty cells in cell-number order and, around
// each, the tiles above, below, left and right of it in that order. The order is part of the rule's
// contract: the generator's scramble and the solver's search, and so every generated level, follow it.
template <class F>
void forEachSlide(std::span<const int> grid, int N, std::span<const TileFlags> flagsById, F&& f) {
  constexpr int dx[4] = {0, 0, -1, 1};
  constexpr int dy[4] = {1, -1, 0, 0};
  const int cells = N * N;
  if (N <= 0 || grid.size() < static_cast<std::size_t>(cells)) return;
  for (int to = 0; to < cells; ++to) {
    if (grid[static_cast<std::size_t>(to)] != 0) continue;
    const int x = to / N;
    const int y = to % N;
    for (int d = 0; d < 4; ++d) {
      const int nx = x + dx[d];
      const int ny = y + dy[d];
      if (nx < 0 || ny < 0 || nx >= N || ny >= N) continue;
      const int from = nx * N + ny;
      const int id = grid[static_cast<std::size_t>(from)];
      if (id > 0 && static_cast<std::size_t>(id) < flagsById.size() && flagsById[static_cast<std::size_t>(id)].movable)
        f(from, to);
    }
  }
}
