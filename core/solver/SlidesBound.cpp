// The bound's board, worked out once per search, and the cheapest priced walk per layout: a
// search over (cell, side entered through) whose costs are small whole numbers, so a bucket per
// cost replaces a heap, and it stops at the first cost past the caller's budget.
#include "core/solver/SlidesBound.h"

#include <algorithm>
#include <cstddef>
#include <deque>

namespace {

// Sides in the order the walk tries them.
enum Side { kTop = 0, kBottom = 1, kLeft = 2, kRight = 3 };
constexpr int kOpposite[4] = {kBottom, kTop, kRight, kLeft};

bool open(const TileFlags& f, int side) {
  switch (side) {
    case kTop:
      return f.top;
    case kBottom:
      return f.bottom;
    case kLeft:
      return f.left;
    default:
      return f.right;
  }
}

// The side the walk leaves a tile by when it came in through `entered` (-1 for the start), or -1
// where it stops there: the first open side other than the one it came in by, which must be up
// for a booster and may be up only for a booster or the finish.
int exitOf(const TileFlags& f, int entered) {
  if (entered >= 0 && !open(f, entered)) return -1;
  for (int side = kTop; side <= kRight; ++side) {
    if (side == entered || !open(f, side)) continue;
    if (side == kTop) return f.isAccelero || f.isFinish ? side : -1;
    return f.isAccelero ? -1 : side;
  }
  return -1;
}

}  // namespace

SlidesBound::SlidesBound(int n, std::span<const int> grid, std::span<const int> freeCells,
                         std::span<const int> idOfCode, std::span<const TileFlags> flags, int startCell) {
  const int cells = n * n;
  freeCount_ = freeCells.size();
  freeIndex_.assign(static_cast<std::size_t>(cells), -1);
  for (std::size_t i = 0; i < freeCells.size(); ++i)
    freeIndex_[static_cast<std::size_t>(freeCells[i])] = static_cast<int>(i);
  if (idOfCode.size() > 64 || freeIndex_[static_cast<std::size_t>(startCell)] >= 0) return;
  for (int cell = 0; cell < cells; ++cell) {
    const int id = grid[static_cast<std::size_t>(cell)];
    if (freeIndex_[static_cast<std::size_t>(cell)] < 0 && id > 0 && flags[static_cast<std::size_t>(id)].isFinish)
      finishCell_ = cell;
  }
  if (finishCell_ < 0) return;  // the finish is on a free cell
  for (std::size_t code = 1; code < idOfCode.size(); ++code) {
    const TileFlags& f = flags[static_cast<std::size_t>(idOfCode[code])];
    for (int in = kTop; in <= kRight; ++in) {
      if (const int out = exitOf(f, in); out >= 0) turnsBy_[in][out] |= std::uint64_t{1} << code;
    }
  }

  neighbour_.assign(static_cast<std::size_t>(cells) * 4, -1);
  fixedExit_.assign(static_cast<std::size_t>(cells) * 4, -1);
  canEnter_.assign(static_cast<std::size_t>(cells) * 4, 0);
  for (int cell = 0; cell < cells; ++cell) {
    const int x = cell / n;
    const int y = cell % n;
    std::int16_t* nb = &neighbour_[static_cast<std::size_t>(cell) * 4];
    if (y + 1 < n) nb[kTop] = static_cast<std::int16_t>(cell + 1);
    if (y > 0) nb[kBottom] = static_cast<std::int16_t>(cell - 1);
    if (x > 0) nb[kLeft] = static_cast<std::int16_t>(cell - n);
    if (x + 1 < n) nb[kRight] = static_cast<std::int16_t>(cell + n);
    const int id = grid[static_cast<std::size_t>(cell)];
    for (int in = kTop; in <= kRight; ++in) {
      const std::size_t at = static_cast<std::size_t>(cell) * 4 + static_cast<std::size_t>(in);
      if (freeIndex_[static_cast<std::size_t>(cell)] >= 0) {
        canEnter_[at] = (turnsBy_[in][0] | turnsBy_[in][1] | turnsBy_[in][2] | turnsBy_[in][3]) != 0;
      } else if (id > 0) {
        const TileFlags& f = flags[static_cast<std::size_t>(id)];
        canEnter_[at] = open(f, in);
        fixedExit_[at] = static_cast<std::int8_t>(f.isFinish ? -1 : exitOf(f, in));
      }
    }
  }

  // Each free cell's distance to every other through free cells, one breadth-first pass apiece.
  rowVectors_ = (freeCount_ + sizeof(Row) - 1) / sizeof(Row);
  stride_ = rowVectors_ * sizeof(Row);
  distance_.assign(freeCount_ * rowVectors_, Row{} + kFar);
  std::deque<int> queue;
  for (std::size_t from = 0; from < freeCount_; ++from) {
    auto* row = reinterpret_cast<std::uint8_t*>(&distance_[from * rowVectors_]);
    row[from] = 0;
    queue.assign(1, freeCells[from]);
    while (!queue.empty()) {
      const int cell = queue.front();
      queue.pop_front();
      const auto d = row[static_cast<std::size_t>(freeIndex_[static_cast<std::size_t>(cell)])];
      for (int side = kTop; side <= kRight; ++side) {
        const int next = neighbour_[static_cast<std::size_t>(cell) * 4 + static_cast<std::size_t>(side)];
        if (next < 0) continue;
        const int i = freeIndex_[static_cast<std::size_t>(next)];
        if (i < 0 || row[static_cast<std::size_t>(i)] != kFar || d + 1 >= kFar) continue;
        row[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(d + 1);
        queue.push_back(next);
      }
    }
  }

  // Through fixed tiles the walk has one way on, whatever the layout: each (cell, side) is taken
  // straight to the free cell or the finish where that way leads, or marked as a dead end.
  landing_.assign(static_cast<std::size_t>(cells) * 4, -1);
  for (int node = 0; node < cells * 4; ++node) {
    int cell = node / 4;
    int in = node % 4;
    for (int steps = 0; steps <= cells * 4; ++steps) {
      if (!canEnter_[static_cast<std::size_t>(cell) * 4 + static_cast<std::size_t>(in)]) break;
      if (cell == finishCell_ || freeIndex_[static_cast<std::size_t>(cell)] >= 0) {
        landing_[static_cast<std::size_t>(node)] = cell * 4 + in;
        break;
      }
      const int out = fixedExit_[static_cast<std::size_t>(cell) * 4 + static_cast<std::size_t>(in)];
      const int next = out < 0 ? -1 : neighbour_[static_cast<std::size_t>(cell) * 4 + static_cast<std::size_t>(out)];
      if (next < 0) break;
      cell = next;
      in = kOpposite[out];
    }
  }
  const TileFlags& start = flags[static_cast<std::size_t>(grid[static_cast<std::size_t>(startCell)])];
  if (const int out = exitOf(start, -1); out >= 0) {
    const int next = neighbour_[static_cast<std::size_t>(startCell) * 4 + static_cast<std::size_t>(out)];
    if (next >= 0) firstNode_ = landing_[static_cast<std::size_t>(next) * 4 + static_cast<std::size_t>(kOpposite[out])];
  }
  for (int in = kTop; in <= kRight; ++in) {
    for (int out = kTop; out <= kRight; ++out) {
      if (turnsBy_[in][out] == 0) continue;
      turnIndex_[in][out] = static_cast<int>(turnCodes_.size());
      turnCodes_.push_back(turnsBy_[in][out]);
    }
  }
  prices_.assign(turnCodes_.size() * rowVectors_, Row{} + kFar);
  pricedStamp_.assign(turnCodes_.size(), 0);
  best_.assign(static_cast<std::size_t>(cells) * 4, 0);
  seen_.assign(static_cast<std::size_t>(cells) * 4, 0);
  codeStart_.assign(idOfCode.size() + 1, 0);
  cursor_.assign(idOfCode.size(), 0);
  byCode_.assign(freeCount_, 0);
  usable_ = true;
}

int SlidesBound::atMost(std::span<const std::uint8_t> codes, int budget) {
  if (!usable_ || budget < 0) return usable_ ? budget + 1 : 0;
  if (firstNode_ < 0) return budget + 1;
  // Free indices grouped by the code they hold.
  std::fill(codeStart_.begin(), codeStart_.end(), 0);
  for (std::size_t i = 0; i < freeCount_; ++i) ++codeStart_[codes[i] + 1u];
  for (std::size_t k = 1; k < codeStart_.size(); ++k) codeStart_[k] += codeStart_[k - 1];
  std::copy(codeStart_.begin(), codeStart_.end() - 1, cursor_.begin());
  for (std::size_t i = 0; i < freeCount_; ++i)
    byCode_[static_cast<std::size_t>(cursor_[codes[i]]++)] = static_cast<int>(i);
  if (++priceStamp_ == 0) {
    std::fill(pricedStamp_.begin(), pricedStamp_.end(), 0u);
    priceStamp_ = 1;
  }
  // The fewest slides that bring a tile turning the ball the way of `turn` into each free cell: the
  // least, cell by cell, of the rows of distances from every such tile, worked out the first time
  // the walk's search needs that turn (a row is a few vector instructions).
  auto prices = [&](int turn) -> const std::uint8_t* {
    Row* to = &prices_[static_cast<std::size_t>(turn) * rowVectors_];
    const auto* out = reinterpret_cast<const std::uint8_t*>(to);
    if (pricedStamp_[static_cast<std::size_t>(turn)] == priceStamp_) return out;
    pricedStamp_[static_cast<std::size_t>(turn)] = priceStamp_;
    const std::size_t rows = rowVectors_;
    for (std::size_t r = 0; r < rows; ++r) to[r] = Row{} + kFar;
    for (std::uint64_t rest = turnCodes_[static_cast<std::size_t>(turn)]; rest != 0; rest &= rest - 1) {
      const int code = __builtin_ctzll(rest);
      for (int k = codeStart_[static_cast<std::size_t>(code)]; k < codeStart_[static_cast<std::size_t>(code) + 1];
           ++k) {
        const Row* from = &distance_[static_cast<std::size_t>(byCode_[static_cast<std::size_t>(k)]) * rowVectors_];
        for (std::size_t r = 0; r < rows; ++r) to[r] = to[r] < from[r] ? to[r] : from[r];
      }
    }
    return out;
  };

  if (++stamp_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0u);
    stamp_ = 1;
  }
  if (buckets_.size() < static_cast<std::size_t>(budget) + 1) buckets_.resize(static_cast<std::size_t>(budget) + 1);
  for (int c = 0; c <= budget; ++c) buckets_[static_cast<std::size_t>(c)].clear();
  auto reach = [&](int to, int cost) {
    const auto node = static_cast<std::size_t>(to);
    if (cost > budget || (seen_[node] == stamp_ && best_[node] <= cost)) return;
    seen_[node] = stamp_;
    best_[node] = cost;
    buckets_[static_cast<std::size_t>(cost)].push_back(static_cast<int>(node));
  };
  reach(firstNode_, 0);
  for (int cost = 0; cost <= budget; ++cost) {
    std::vector<int>& bucket = buckets_[static_cast<std::size_t>(cost)];
    // The bucket grows while it is read: a cell priced nothing adds to the cost it was reached at.
    for (std::size_t b = 0; b < bucket.size(); ++b) {
      const auto node = static_cast<std::size_t>(bucket[b]);
      if (best_[node] != cost) continue;
      const int cell = static_cast<int>(node / 4);
      const int in = static_cast<int>(node % 4);
      if (cell == finishCell_) return cost;
      // Every node but the finish's is a free cell's: the fixed ones are jumped over.
      const auto i = static_cast<std::size_t>(freeIndex_[static_cast<std::size_t>(cell)]);
      for (int out = kTop; out <= kRight; ++out) {
        if (turnsBy_[in][out] == 0) continue;
        const int next = neighbour_[static_cast<std::size_t>(cell) * 4 + static_cast<std::size_t>(out)];
        if (next < 0) continue;
        const int to = landing_[static_cast<std::size_t>(next) * 4 + static_cast<std::size_t>(kOpposite[out])];
        if (to < 0) continue;
        const int price = prices(turnIndex_[in][out])[i];
        if (price < kFar) reach(to, cost + price);
      }
    }
  }
  return budget + 1;
}
