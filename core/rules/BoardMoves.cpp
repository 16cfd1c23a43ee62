/*
 * Makes slides on a lent grid and takes them back, newest first. A slide is listed only after the
 * rules allowed it, and its undo compares the grid with the listed move before touching a tile.
 */
#include "core/rules/BoardMoves.h"

#include "core/rules/SlideRules.h"

namespace {
int* cellOf(std::span<int> grid, int n, int x, int y) {
  if (x < 0 || y < 0 || x >= n || y >= n || static_cast<std::size_t>(x * n + y) >= grid.size()) return nullptr;
  return &grid[static_cast<std::size_t>(x * n + y)];
}
}  // namespace

bool BoardMoves::slide(std::span<int> grid, int n, int fromX, int fromY, int toX, int toY,
                       std::span<const TileFlags> flagsById) {
  if (!isLegalSlide(grid, n, fromX, fromY, toX, toY, flagsById)) return false;
  // Read while the tile still stands on its old cell; undo later looks for this id on the target
  // cell.
  const int tid = grid[static_cast<std::size_t>(fromX * n + fromY)];
  applySlide(grid, n, fromX, fromY, toX, toY);
  moves_.emplace_back(fromX, fromY, toX, toY, tid);
  return true;
}

std::optional<BoardMoves::Undone> BoardMoves::undo(std::span<int> grid, int n) {
  if (moves_.empty()) return std::nullopt;
  Undone undone{moves_.back(), false};
  moves_.pop_back();
  const auto [fx, fy] = undone.move.from;
  const auto [tx, ty] = undone.move.to;
  // Null when the board has shrunk past the cell, which leaves restored false.
  const int* left = cellOf(grid, n, fx, fy);
  const int* went = cellOf(grid, n, tx, ty);
  // Legality is not asked again: the way back is the way the tile came.
  if (left && went && *left == 0 && *went == undone.move.tid) {
    applySlide(grid, n, tx, ty, fx, fy);
    undone.restored = true;
  }
  return undone;
}
