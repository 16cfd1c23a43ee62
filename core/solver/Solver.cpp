// Breadth-first search over board layouts. Fixed tiles never move, so a state is only the contents
// of the free cells (empties and movable tiles), each packed into a few bits of a small code that
// numbers the distinct ids seen there. States live in one flat array in search order, so each
// layer is a contiguous range and a parent index is all a state needs to give back its moves.
// Plain BFS was chosen over a bidirectional search because the goal is every layout whose walk
// completes, not one layout to search back from.
#include "core/solver/Solver.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <optional>

#include "core/rules/SlideRules.h"

namespace {

struct Encoding {
  int n = 0;
  int startCell = -1;
  // Board cells that can change, in cell-number order.
  std::vector<int> freeCells;
  // freeIndex[cell] = index into freeCells, or -1 for a fixed cell.
  std::vector<int> freeIndex;
  // Code -> tile id; code 0 is the empty cell.
  std::vector<int> idOfCode;
  std::vector<int> codeOfId;
  int bits = 1;
  int perWord = 64;
  int words = 1;
  // The board with fixed tiles in place; free cells are overwritten from a state.
  std::vector<int> baseGrid;

  // Word and bit offset of each free cell's field, so packing needs no division.
  std::vector<int> wordOf;
  std::vector<int> shiftOf;
  std::uint64_t fieldMask = 1;

  int get(const std::uint64_t* s, int i) const {
    return static_cast<int>((s[wordOf[static_cast<std::size_t>(i)]] >> shiftOf[static_cast<std::size_t>(i)]) & fieldMask);
  }
  void set(std::uint64_t* s, int i, int code) const {
    const int shift = shiftOf[static_cast<std::size_t>(i)];
    std::uint64_t& word = s[wordOf[static_cast<std::size_t>(i)]];
    word = (word & ~(fieldMask << shift)) | (static_cast<std::uint64_t>(code) << shift);
  }
  void decode(const std::uint64_t* s, std::vector<int>& grid) const {
    for (std::size_t i = 0; i < freeCells.size(); ++i) {
      grid[static_cast<std::size_t>(freeCells[i])] = idOfCode[static_cast<std::size_t>(get(s, static_cast<int>(i)))];
    }
  }
};

std::optional<std::string> validate(const LevelData& level, std::span<const TileFlags> flags, int& startCell) {
  const int n = level.LevelGrid;
  if (n < 1 || n > 16) return "board size " + std::to_string(n) + " is out of range";
  if (level.GridPos.size() != static_cast<std::size_t>(n * n)) {
    return "GridPos has " + std::to_string(level.GridPos.size()) + " entries, expected " + std::to_string(n * n);
  }
  int starts = 0;
  int finishes = 0;
  for (int cell = 0; cell < n * n; ++cell) {
    const int id = level.GridPos[static_cast<std::size_t>(cell)];
    if (id < 0 || static_cast<std::size_t>(id) >= flags.size()) {
      return "cell " + std::to_string(cell) + " holds unknown tile id " + std::to_string(id);
    }
    if (id == 0) continue;
    const TileFlags& f = flags[static_cast<std::size_t>(id)];
    if (f.isStart) {
      ++starts;
      startCell = cell;
    }
    if (f.isFinish) ++finishes;
  }
  if (starts != 1) return "the board has " + std::to_string(starts) + " start tiles, expected 1";
  if (finishes != 1) return "the board has " + std::to_string(finishes) + " finish tiles, expected 1";
  return std::nullopt;
}

Encoding makeEncoding(const LevelData& level, std::span<const TileFlags> flags, int startCell) {
  Encoding e;
  e.n = level.LevelGrid;
  e.startCell = startCell;
  e.baseGrid = level.GridPos;
  const int cells = e.n * e.n;
  e.freeIndex.assign(static_cast<std::size_t>(cells), -1);
  e.codeOfId.assign(flags.size(), -1);
  e.codeOfId[0] = 0;
  e.idOfCode.push_back(0);
  for (int cell = 0; cell < cells; ++cell) {
    const int id = level.GridPos[static_cast<std::size_t>(cell)];
    if (id != 0 && !flags[static_cast<std::size_t>(id)].movable) continue;
    e.freeIndex[static_cast<std::size_t>(cell)] = static_cast<int>(e.freeCells.size());
    e.freeCells.push_back(cell);
    if (e.codeOfId[static_cast<std::size_t>(id)] < 0) {
      e.codeOfId[static_cast<std::size_t>(id)] = static_cast<int>(e.idOfCode.size());
      e.idOfCode.push_back(id);
    }
  }
  e.bits = std::max(1, static_cast<int>(std::bit_width(e.idOfCode.size() - 1)));
  e.perWord = 64 / e.bits;
  e.words = std::max(1, static_cast<int>((e.freeCells.size() + static_cast<std::size_t>(e.perWord) - 1) /
                                         static_cast<std::size_t>(e.perWord)));
  e.fieldMask = (std::uint64_t{1} << e.bits) - 1;
  for (int i = 0; i < static_cast<int>(e.freeCells.size()); ++i) {
    e.wordOf.push_back(i / e.perWord);
    e.shiftOf.push_back((i % e.perWord) * e.bits);
  }
  return e;
}

// States packed back to back; an open-addressing table finds duplicates. Each slot holds the
// 1-based state index in its low half and the upper half of the state's hash in its high half, so
// most probes that miss are settled without touching the state array.
class StateStore {
 public:
  explicit StateStore(int words) : words_(static_cast<std::size_t>(words)) { table_.assign(1u << 16, 0); }

  std::size_t size() const { return parents_.size(); }
  const std::uint64_t* state(std::size_t i) const { return &data_[i * words_]; }
  std::uint32_t parent(std::size_t i) const { return parents_[i]; }

  std::size_t bytes() const {
    return data_.capacity() * sizeof(std::uint64_t) + parents_.capacity() * sizeof(std::uint32_t) +
           table_.size() * sizeof(std::uint64_t);
  }
  // Bytes held after the next growth step, so a limit is honoured before memory is taken.
  std::size_t bytesAfterGrowth() const {
    std::size_t b = bytes();
    if (parents_.size() == parents_.capacity()) {
      const std::size_t next = std::max<std::size_t>(1024, parents_.capacity() * 2);
      b += (next - parents_.capacity()) * (words_ * sizeof(std::uint64_t) + sizeof(std::uint32_t));
    }
    if ((parents_.size() + 1) * 2 > table_.size()) b += table_.size() * sizeof(std::uint64_t);
    return b;
  }

  std::uint64_t hashOf(const std::uint64_t* s) const { return hash(s); }
  void prefetch(std::uint64_t h) const { __builtin_prefetch(&table_[static_cast<std::size_t>(h) & (table_.size() - 1)]); }

  // Adds s (whose hash is h) unless present; returns whether it was new.
  bool insert(const std::uint64_t* s, std::uint64_t h, std::uint32_t parent) {
    if ((parents_.size() + 1) * 2 > table_.size()) rehash(table_.size() * 2);
    const std::uint64_t tag = h & 0xFFFFFFFF00000000ull;
    const std::size_t mask = table_.size() - 1;
    std::size_t slot = static_cast<std::size_t>(h) & mask;
    while (table_[slot] != 0) {
      const std::uint64_t entry = table_[slot];
      if ((entry & 0xFFFFFFFF00000000ull) == tag && same(s, state((entry & 0xFFFFFFFFull) - 1))) return false;
      slot = (slot + 1) & mask;
    }
    if (parents_.size() == parents_.capacity()) {
      const std::size_t next = std::max<std::size_t>(1024, parents_.capacity() * 2);
      parents_.reserve(next);
      data_.reserve(next * words_);
    }
    data_.insert(data_.end(), s, s + words_);
    parents_.push_back(parent);
    table_[slot] = tag | static_cast<std::uint64_t>(parents_.size());
    return true;
  }

 private:
  bool same(const std::uint64_t* a, const std::uint64_t* b) const {
    for (std::size_t w = 0; w < words_; ++w) {
      if (a[w] != b[w]) return false;
    }
    return true;
  }
  std::uint64_t hash(const std::uint64_t* s) const {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::size_t w = 0; w < words_; ++w) {
      h ^= s[w];
      h *= 0xBF58476D1CE4E5B9ull;
      h ^= h >> 31;
    }
    h *= 0x94D049BB133111EBull;
    h ^= h >> 29;
    return h;
  }
  void rehash(std::size_t capacity) {
    std::vector<std::uint64_t> fresh(capacity, 0);
    const std::size_t mask = capacity - 1;
    for (std::uint64_t entry : table_) {
      if (entry == 0) continue;
      std::size_t slot = static_cast<std::size_t>(hash(state((entry & 0xFFFFFFFFull) - 1))) & mask;
      while (fresh[slot] != 0) slot = (slot + 1) & mask;
      fresh[slot] = entry;
    }
    table_.swap(fresh);
  }

  std::size_t words_;
  std::vector<std::uint64_t> data_;
  std::vector<std::uint32_t> parents_;
  std::vector<std::uint64_t> table_;
};

std::vector<SolveMove> movesTo(const StateStore& store, const Encoding& e, std::size_t goal) {
  std::vector<SolveMove> moves;
  std::size_t child = goal;
  while (child != 0) {
    const std::size_t parent = store.parent(child);
    const std::uint64_t* a = store.state(parent);
    const std::uint64_t* b = store.state(child);
    SolveMove m;
    for (std::size_t i = 0; i < e.freeCells.size(); ++i) {
      const int ca = e.get(a, static_cast<int>(i));
      const int cb = e.get(b, static_cast<int>(i));
      if (ca == cb) continue;
      const int cell = e.freeCells[i];
      if (cb == 0) {
        m.fromX = cell / e.n;
        m.fromY = cell % e.n;
      } else {
        m.toX = cell / e.n;
        m.toY = cell % e.n;
      }
    }
    moves.push_back(m);
    child = parent;
  }
  std::reverse(moves.begin(), moves.end());
  return moves;
}

}  // namespace

std::vector<int> solutionPairs(std::span<const int> grid, const TracedPath& path) {
  std::vector<int> pairs;
  pairs.reserve(path.cells.size() * 2);
  for (int cell : path.cells) {
    pairs.push_back(cell);
    pairs.push_back(grid[static_cast<std::size_t>(cell)]);
  }
  return pairs;
}

std::vector<int> applyMoves(std::span<const int> grid, int N, const std::vector<SolveMove>& moves,
                            std::span<const TileFlags> flagsById) {
  std::vector<int> board(grid.begin(), grid.end());
  for (const SolveMove& m : moves) {
    if (!isLegalSlide(board, N, m.fromX, m.fromY, m.toX, m.toY, flagsById)) return {};
    applySlide(board, N, m.fromX, m.fromY, m.toX, m.toY);
  }
  return board;
}

SolveResult solveLevel(const LevelData& level, std::span<const TileFlags> flagsById, const SolverLimits& limits,
                       const std::vector<int>* wantedSolution) {
  const auto began = std::chrono::steady_clock::now();
  SolveResult result;
  auto finish = [&](SolveResult& r) -> SolveResult& {
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return r;
  };
  int startCell = -1;
  if (auto problem = validate(level, flagsById, startCell)) {
    result.status = SolveStatus::InvalidLevel;
    result.message = *problem;
    return finish(result);
  }
  const Encoding e = makeEncoding(level, flagsById, startCell);
  StateStore store(e.words);
  std::vector<std::uint64_t> scratch(static_cast<std::size_t>(e.words), 0);
  std::vector<std::uint64_t> back(static_cast<std::size_t>(e.words), 0);
  struct Child {
    int hole;
    int from;
    std::uint64_t hash;
  };
  std::vector<Child> children;
  std::vector<std::uint64_t> childStates;
  for (std::size_t i = 0; i < e.freeCells.size(); ++i) {
    const int id = level.GridPos[static_cast<std::size_t>(e.freeCells[i])];
    e.set(scratch.data(), static_cast<int>(i), e.codeOfId[static_cast<std::size_t>(id)]);
  }
  store.insert(scratch.data(), store.hashOf(scratch.data()), 0);

  std::vector<int> grid = e.baseGrid;
  // A solved layout's walk, checked against the wanted path when there is one.
  std::optional<std::size_t> firstGoal;
  std::optional<std::size_t> matchedGoal;
  std::vector<int> firstPairs;
  TracedPath path;
  auto consider = [&](std::size_t index) {
    tracePathInto(grid, e.n, e.startCell, flagsById, path);
    if (!path.complete) return;
    std::vector<int> pairs = solutionPairs(grid, path);
    if (!firstGoal) {
      firstGoal = index;
      firstPairs = pairs;
    }
    if (wantedSolution != nullptr && pairs == *wantedSolution) matchedGoal = index;
  };
  auto done = [&] { return matchedGoal.has_value() || (firstGoal.has_value() && wantedSolution == nullptr); };
  auto report = [&](std::size_t goal, int depth) -> SolveResult& {
    result.status = SolveStatus::Solved;
    result.optimum = depth;
    result.moves = movesTo(store, e, goal);
    grid = e.baseGrid;
    e.decode(store.state(goal), grid);
    result.solution = solutionPairs(grid, tracePath(grid, e.n, e.startCell, flagsById));
    result.solutionMatched = matchedGoal.has_value();
    result.states = store.size();
    result.peakBytes = std::max(result.peakBytes, store.bytes());
    return finish(result);
  };

  consider(0);
  if (done()) return report(matchedGoal ? *matchedGoal : *firstGoal, 0);
  if (firstGoal) return report(*firstGoal, 0);

  std::size_t layerBegin = 0;
  int depth = 0;
  std::size_t expanded = 0;
  while (layerBegin < store.size()) {
    const std::size_t layerEnd = store.size();
    ++depth;
    for (std::size_t index = layerBegin; index < layerEnd; ++index) {
      if ((++expanded & 1023) == 0) {
        if (limits.cancel != nullptr && limits.cancel->load(std::memory_order_relaxed)) {
          result.status = SolveStatus::LimitExceeded;
          result.message = "cancelled";
          result.states = store.size();
          return finish(result);
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (seconds > limits.maxSeconds) {
          result.status = SolveStatus::LimitExceeded;
          result.message = "limit exceeded: more than " + std::to_string(limits.maxSeconds) + " s";
          result.states = store.size();
          return finish(result);
        }
      }
      const std::uint64_t* parent = store.state(index);
      std::copy(parent, parent + e.words, scratch.begin());
      // The slide back to the grandparent is always a known state; skipping it saves a probe.
      std::copy(store.state(store.parent(index)), store.state(store.parent(index)) + e.words, back.begin());
      e.decode(scratch.data(), grid);
      // Children first, then their table slots prefetched, then the inserts: the probes are
      // cache misses, and overlapping them is most of the speed.
      children.clear();
      childStates.clear();
      // The decoded board gives the legal slides; a slide only ever moves a free cell's tile
      // into another free cell, so both have a place in the packed state.
      forEachSlide(grid, e.n, flagsById, [&](int fromCell, int toCell) {
        const int hole = e.freeIndex[static_cast<std::size_t>(toCell)];
        const int from = e.freeIndex[static_cast<std::size_t>(fromCell)];
        const int code = e.get(scratch.data(), from);
        e.set(scratch.data(), hole, code);
        e.set(scratch.data(), from, 0);
        bool isBack = index != 0;
        for (int w = 0; isBack && w < e.words; ++w) isBack = scratch[static_cast<std::size_t>(w)] == back[static_cast<std::size_t>(w)];
        if (!isBack) {
          const std::uint64_t h = store.hashOf(scratch.data());
          store.prefetch(h);
          children.push_back({hole, from, h});
          childStates.insert(childStates.end(), scratch.begin(), scratch.end());
        }
        e.set(scratch.data(), from, code);
        e.set(scratch.data(), hole, 0);
      });
      for (std::size_t c = 0; c < children.size(); ++c) {
        if (store.size() >= limits.maxStates || store.bytesAfterGrowth() > limits.maxMemoryBytes) {
          result.status = SolveStatus::LimitExceeded;
          result.message = store.size() >= limits.maxStates
                               ? "limit exceeded: more than " + std::to_string(limits.maxStates) + " states"
                               : "limit exceeded: more than " + std::to_string(limits.maxMemoryBytes) + " bytes";
          result.states = store.size();
          result.peakBytes = store.bytes();
          return finish(result);
        }
        const Child& child = children[c];
        if (!store.insert(&childStates[c * static_cast<std::size_t>(e.words)], child.hash,
                          static_cast<std::uint32_t>(index))) {
          continue;
        }
        const std::size_t holeCell = static_cast<std::size_t>(e.freeCells[static_cast<std::size_t>(child.hole)]);
        const std::size_t fromCell = static_cast<std::size_t>(e.freeCells[static_cast<std::size_t>(child.from)]);
        grid[holeCell] = grid[fromCell];
        grid[fromCell] = 0;
        consider(store.size() - 1);
        grid[fromCell] = grid[holeCell];
        grid[holeCell] = 0;
        if (done()) return report(matchedGoal ? *matchedGoal : *firstGoal, depth);
      }
    }
    // The whole optimal layer was searched for the wanted path without finding it.
    if (firstGoal) return report(*firstGoal, depth);
    layerBegin = layerEnd;
  }
  result.status = SolveStatus::Unsolvable;
  result.states = store.size();
  result.peakBytes = store.bytes();
  return finish(result);
}

LevelCheck checkLevel(const LevelData& level, std::span<const TileFlags> flagsById, const SolverLimits& limits) {
  LevelCheck check;
  check.result = solveLevel(level, flagsById, limits, &level.Solution);
  switch (check.result.status) {
    case SolveStatus::InvalidLevel:
      check.problem = "invalid level: " + check.result.message;
      return check;
    case SolveStatus::LimitExceeded:
      check.problem = check.result.message;
      return check;
    case SolveStatus::Unsolvable:
      check.problem = "unsolvable";
      return check;
    case SolveStatus::Solved:
      break;
  }
  if (check.result.optimum != level.optimumMoves) {
    check.problem = "optimumMoves is " + std::to_string(level.optimumMoves) + " but the optimum is " +
                    std::to_string(check.result.optimum);
    return check;
  }
  if (!check.result.solutionMatched) {
    check.problem = "Solution is not the path of an optimal solved layout";
    return check;
  }
  check.ok = true;
  return check;
}
