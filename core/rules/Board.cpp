/*
 * Keeps the live grid, its side and its list of slides in step. Slides and undos go to BoardMoves,
 * which is lent cells_ for each call, and loading or resizing builds a second board whose cells
 * then replace these.
 */
#include "core/rules/Board.h"

#include <algorithm>
#include <cmath>

#include "core/rules/SlideRules.h"

namespace {
// Side of the square whose cell count is count, to the nearest integer.
int sideOf(std::size_t count) { return static_cast<int>(std::lround(std::sqrt(static_cast<double>(count)))); }
}  // namespace

Board::Board(int n, int fill)
    : n_(n > 0 ? n : 0), cells_(static_cast<std::size_t>(n_) * static_cast<std::size_t>(n_), fill) {}

void Board::load(const LevelData& record) {
  const int n = sideOf(record.GridPos.size());
  Board loaded(n, 0);
  // Side 5 is chosen for 24 cells (root 4.9) and for 26 (root 5.1): the first leaves one cell 0,
  // the second drops its last entry.
  const std::size_t kept = std::min(record.GridPos.size(), loaded.cells_.size());
  std::copy_n(record.GridPos.begin(), kept, loaded.cells_.begin());
  n_ = loaded.n_;
  cells_ = std::move(loaded.cells_);
  moves_.clear();
}

void Board::writeTo(LevelData& record) const {
  record.GridPos = cells_;
  record.LevelGrid = n_;
}

void Board::resize(int newSize) {
  Board resized(newSize, 0);
  const int keep = std::min(n_, resized.n_);
  // Copied by (x, y), as cell numbers shift with the side: (1, 0) is cell 5 at side 5 but cell 6
  // at side 6.
  for (int x = 0; x < keep; ++x)
    for (int y = 0; y < keep; ++y) resized.set(x, y, at(x, y));
  n_ = resized.n_;
  cells_ = std::move(resized.cells_);
}

bool Board::isFree(int x, int y) const { return cellIsEmpty(cells_, n_, x, y); }

bool Board::slide(int fromX, int fromY, int toX, int toY) {
  return moves_.slide(cells_, n_, fromX, fromY, toX, toY, flags_);
}

std::optional<BoardMoves::Undone> Board::undo() { return moves_.undo(cells_, n_); }

TracedPath Board::traceFrom(int x, int y) const {
  if (!inside(x, y)) return {};
  return tracePath(cells_, n_, x * n_ + y, flags_);
}
