// The live board of a level being played or edited: the tile id in every cell (cell number
// x * N + y, 0 = empty, as in SlideRules), the slides made on it and their undo. The level record
// as read from its file stays apart from it, so what was loaded can always be told from what the
// player or the designer has made of it since. The board controller and the editor both drive
// one; a slide either of them allows is a slide the rules allow.
#pragma once
#include <optional>
#include <span>
#include <vector>

#include "core/rules/BoardMoves.h"
#include "core/rules/LevelData.h"
#include "core/rules/PathRules.h"

class Board {
 public:
  Board() = default;
  // An n x n board with every cell holding `fill`.
  explicit Board(int n, int fill = 0);

  // The record's cells, as a square of the side nearest their count: a list shorter than its
  // square leaves the missing cells empty instead of reading past it. The moves are dropped.
  void load(const LevelData& record);
  // The record with this board's cells and side in it.
  void writeTo(LevelData& record) const;
  // A newSize x newSize board keeping the overlapping lower-left cells; the rest become 0 (empty).
  // The moves stay: the ones that no longer fit are refused at their undo.
  void resize(int newSize);

  // The catalogue's flags by tile id, which the slides and the path walk read.
  void setCatalogue(std::vector<TileFlags> flagsById) { flags_ = std::move(flagsById); }
  const std::vector<TileFlags>& flags() const { return flags_; }

  int size() const { return n_; }
  bool empty() const { return cells_.empty(); }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < n_ && y < n_; }
  // The id on (x, y), which must be inside.
  int at(int x, int y) const { return cells_[index(x, y)]; }
  // Puts id on (x, y), which must be inside: a placed tile, the editor's palette. Not a move.
  void set(int x, int y, int id) { cells_[index(x, y)] = id; }
  const std::vector<int>& cells() const { return cells_; }
  // Whether (x, y) lies on the board and holds no tile.
  bool isFree(int x, int y) const;

  // Slides the tile on (fromX, fromY) to (toX, toY) when the slide rules allow it, and records the
  // slide; false, with the board and its moves unchanged, when they do not.
  bool slide(int fromX, int fromY, int toX, int toY);
  // Takes the newest slide back (see BoardMoves::undo); nothing when no slide is left.
  std::optional<BoardMoves::Undone> undo();
  const BoardMoves& moves() const { return moves_; }
  void clearMoves() { moves_.clear(); }

  // The pipe from the start tile on (x, y), as the path walk follows it.
  TracedPath traceFrom(int x, int y) const;

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(n_) + static_cast<std::size_t>(y);
  }
  int n_ = 0;
  std::vector<int> cells_;
  std::vector<TileFlags> flags_;
  BoardMoves moves_;
};
