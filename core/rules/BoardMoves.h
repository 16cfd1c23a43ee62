// The slides made on a board and their undo, so a slide is recorded and taken back by one rule.
// The grid of tile ids (cell number x * N + y, 0 = empty, as in SlideRules) is the owning Board's
// and is lent to each call: one copy of the board, and a grid that changes size under the list
// (the editor's resize) simply leaves the moves that no longer fit refused.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/rules/PathRules.h"

// One completed slide.
struct BoardMove {
  std::array<std::int32_t, 2> from{0, 0};  // cell (x, y) the tile left
  std::array<std::int32_t, 2> to{0, 0};    // cell (x, y) it went to
  std::int32_t tid = 0;                    // its catalogue id
  BoardMove() = default;
  BoardMove(int i1, int i2, int j1, int j2, int tileId) : from{i1, i2}, to{j1, j2}, tid(tileId) {}
  bool operator==(const BoardMove&) const = default;
};

class BoardMoves {
 public:
  // What an undo took off the list, and whether the board still showed it and got it back.
  struct Undone {
    BoardMove move;
    bool restored = false;
  };

  // Slides the tile on (fromX, fromY) to (toX, toY) when the slide rules allow it, and records the
  // slide; false, with the grid and the list unchanged, when they do not.
  bool slide(std::span<int> grid, int n, int fromX, int fromY, int toX, int toY, std::span<const TileFlags> flagsById);

  // Takes the newest slide off the list and moves its tile back when the board still shows it: the
  // slide's tile on the cell it went to, the cell it left empty. A board changed since (the editor's
  // palette, a smaller grid) keeps its tiles where they are; the move is dropped all the same, as
  // it no longer describes this board. Nothing when the list is empty.
  std::optional<Undone> undo(std::span<int> grid, int n);

  // The newest slide; the list must not be empty.
  const BoardMove& top() const { return moves_.back(); }
  // Oldest first.
  const std::vector<BoardMove>& all() const { return moves_; }
  std::size_t size() const { return moves_.size(); }
  bool empty() const { return moves_.empty(); }
  void clear() { moves_.clear(); }

 private:
  std::vector<BoardMove> moves_;
};
