// The N x N arrays of the board (tile ids, placed tiles, fly-off curves, markers), indexed [x, y]
// with x the column from the left and y the row from the bottom. One flat vector keeps a board in
// one allocation; x * n + y is also the cell number of the level files.
#pragma once
#include <vector>

template <class T>
struct Grid2D {
  int n = 0;  // cells per side
  std::vector<T> cells;

  Grid2D() = default;
  explicit Grid2D(int size, const T& fill = T{})
      : n(size > 0 ? size : 0), cells(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), fill) {}

  T& at(int x, int y) {
    return cells[static_cast<std::size_t>(x) * static_cast<std::size_t>(n) + static_cast<std::size_t>(y)];
  }
  const T& at(int x, int y) const {
    return cells[static_cast<std::size_t>(x) * static_cast<std::size_t>(n) + static_cast<std::size_t>(y)];
  }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < n && y < n; }
  int size() const { return n; }
  int cellCount() const { return static_cast<int>(cells.size()); }
  bool empty() const { return cells.empty(); }
};
