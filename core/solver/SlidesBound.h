// A bound the search can trust on the slides a layout still needs before its walk completes: no
// layout within fewer slides is solved. The search stores only layouts whose depth plus this bound
// stays within the slides it is trying, so most layouts off every short answer are never stored.
//
// Why it never overestimates: a solved layout's walk passes some cells, each holding a tile that
// turns the ball from the side it came in to the side it leaves. A tile moves one cell per slide
// and only through cells that are not fixed, so filling a cell of that walk costs at least the
// distance, through such cells, of the nearest tile that would turn the ball there the same way
// (nothing when the tile already there does). The cheapest walk from the start to the finish with
// each cell so priced, tiles allowed to serve twice and cells to be walked twice, costs no more
// than the real walk's cells, which each need their own tile.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/rules/PathRules.h"

class SlidesBound {
 public:
  // Sixteen cells' prices at a time: taking the least of two rows is then one instruction per
  // sixteen cells on every machine the game is built for, the browser's included.
  using Row = std::uint8_t __attribute__((vector_size(16)));

  // The board's fixed tiles are read from grid (its free cells' contents are not); freeCells are
  // the cells that change, in the order of a state's codes, and idOfCode the tile id of each code.
  SlidesBound(int n, std::span<const int> grid, std::span<const int> freeCells, std::span<const int> idOfCode,
              std::span<const TileFlags> flags, int startCell);

  // False where the start or the finish can move: the walk's ends are then not where the bound
  // looks for them, and every layout is given a bound of 0.
  bool usable() const { return usable_; }

  // The bound for the layout whose free cells hold codes (one per free cell), when it is at most
  // budget; budget + 1 when it is more, or when no layout the slides can reach has a complete walk.
  int atMost(std::span<const std::uint8_t> codes, int budget);

 private:
  static constexpr std::uint8_t kFar = 255;
  bool usable_ = false;
  int finishCell_ = -1;
  // The first node (cell * 4 + side entered through) the walk's search is at: where the start
  // leads, past any fixed tiles; -1 when it leads nowhere.
  int firstNode_ = -1;
  // Per node: where the walk goes on from it, past fixed tiles (itself on a free cell or the
  // finish), or -1 where it stops among them.
  std::vector<int> landing_;
  // Per cell: the free index, or -1 for a fixed cell.
  std::vector<int> freeIndex_;
  // Per cell and side: the neighbour there, or -1 at the edge.
  std::vector<std::int16_t> neighbour_;
  // Per fixed cell and side entered through: the side the ball leaves by, or -1 where it stops.
  std::vector<std::int8_t> fixedExit_;
  // Per cell and side: whether the ball can come in there at all (a fixed tile open on that side,
  // or a free cell some tile of the board would take it through).
  std::vector<char> canEnter_;
  // Per side entered and side left: the codes of the tiles that turn the ball so, one bit a code.
  std::uint64_t turnsBy_[4][4] = {};
  // Slides between free cells for one tile, kFar where none leads.
  std::vector<Row> distance_;
  std::size_t freeCount_ = 0;
  // Vectors from one row of distances (or prices) to the next, and as bytes.
  std::size_t rowVectors_ = 0;
  std::size_t stride_ = 0;

  // Scratch of one call: free indices by code, and the search's costs and buckets.
  std::vector<int> codeStart_, cursor_, byCode_;
  std::vector<int> best_;
  std::vector<std::uint32_t> seen_;
  std::uint32_t stamp_ = 0;
  std::vector<std::vector<int>> buckets_;
  // Per turn the board's tiles can make (side entered, side left): its index, its codes, and this
  // call's prices of bringing one into each free cell.
  int turnIndex_[4][4] = {};
  std::vector<std::uint64_t> turnCodes_;
  std::vector<Row> prices_;
  std::vector<std::uint32_t> pricedStamp_;
  std::uint32_t priceStamp_ = 0;
};
