// Breadth-first search over board layouts. Fixed tiles never move, so a state is only the contents
// of the free cells (empties and movable tiles), each packed into a few bits of a small code that
// numbers the distinct ids seen there. States live in one flat array in search order, so each
// layer is a contiguous range and a parent index is all a state needs to give back its moves.
// Plain BFS was chosen over a bidirectional search because the goal is every layout whose walk
// completes, not one layout to search back from.
//
// The loop's place (layer, next state to expand, goals seen) lives in the search object, so the
// search can stop after any expansion and go on later: a build without threads spreads it over
// frames, and one run to the end is the same steps in one call.
#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/rules/SlideRules.h"
#include "core/solver/Solver.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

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

// Gives the pages of a large array back to the system a piece at a time, from its end: up to
// budget bytes more past the `dropped` already given back; true once all are. Freeing tens of
// megabytes at once unmaps them all in one go, which takes milliseconds, more than a frame's share
// of a search may; an array whose pages are gone frees at once. Where freeing is cheap anyway (a
// page's heap that never shrinks) nothing needs doing.
bool givePagesBack(void* data, std::size_t bytes, std::size_t& dropped, std::size_t budget) {
#if defined(__linux__)
  // Below a few megabytes a free is quick, and the allocator keeps such memory for the next search
  // (which giving the pages back would make fault in again).
  if (bytes < (std::size_t{4} << 20)) return true;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
  const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) / page * page;
  if (end <= begin) return true;
  const std::size_t whole = end - begin;
  const std::size_t piece = std::min(whole - std::min(dropped, whole), std::max<std::size_t>(budget / page, 1) * page);
  if (piece > 0) {
    // The array is freed, never read, once its pages are gone: dropped pages read as zeros anyway.
    if (madvise(reinterpret_cast<void*>(end - dropped - piece), piece, MADV_DONTNEED) != 0) dropped = whole;
    dropped += piece;
  }
  return dropped >= whole;
#else
  (void)data;
  (void)bytes;
  (void)dropped;
  (void)budget;
  return true;
#endif
}

// States packed back to back in blocks; an open-addressing table finds duplicates. Each slot holds
// the 1-based state index in its low half and the upper half of the state's hash in its high half,
// so most probes that miss are settled without touching the states.
//
// Nothing here ever does much work at once, so a search in slices keeps every share short: states
// go in fixed blocks (growing never copies them), and the table grows by degrees. Once it is 7/16
// full a table twice its size is cleared a few slots per insert, and once that is done the states
// are entered into it a few per insert, from the first on (the live table keeps answering every
// lookup meanwhile, and takes over only when all are in). The table it replaces gives its memory back by degrees
// too, and so does the whole store once the search is over (shed()).
class StateStore {
 public:
  explicit StateStore(int words) : words_(static_cast<std::size_t>(words)) {
    tableSize_ = std::size_t{1} << 16;
    table_ = cleared(tableSize_);
    growFrom_ = growthStart(tableSize_);
  }

  std::size_t size() const { return size_; }
  const std::uint64_t* state(std::size_t i) const { return blocks_[i >> kBlockShift].get() + (i & kBlockMask) * words_; }
  std::uint32_t parent(std::size_t i) const { return parents_[i >> kBlockShift][i & kBlockMask]; }

  std::size_t bytes() const {
    return blocks_.size() * kBlockStates * (words_ * sizeof(std::uint64_t) + sizeof(std::uint32_t)) +
           (tableSize_ + (next_ ? 2 * tableSize_ : 0) + (retired_ ? retiredSize_ : 0)) * sizeof(std::uint64_t);
  }
  // Bytes held once the next insert has taken what it needs, so a limit is honoured before memory
  // is taken.
  std::size_t bytesAfterGrowth() const {
    std::size_t b = bytes();
    if (size_ == blocks_.size() * kBlockStates) b += kBlockStates * (words_ * sizeof(std::uint64_t) + sizeof(std::uint32_t));
    if (!next_ && size_ + 1 > growthStart(tableSize_)) b += 2 * tableSize_ * sizeof(std::uint64_t);
    return b;
  }

  std::uint64_t hashOf(const std::uint64_t* s) const { return hash(s); }
  void prefetch(std::uint64_t h) const { __builtin_prefetch(&table_[static_cast<std::size_t>(h) & (tableSize_ - 1)]); }

  // Gives back up to about budget bytes of the store's memory; true once it holds none. The store
  // is not used again after the first call.
  bool shed(std::size_t budget) {
    const std::size_t blockBytes = kBlockStates * (words_ * sizeof(std::uint64_t) + sizeof(std::uint32_t));
    for (std::size_t spent = 0; !blocks_.empty() && spent < budget; spent += blockBytes) {
      blocks_.pop_back();
      parents_.pop_back();
    }
    if (!blocks_.empty()) return false;
    auto giveBack = [&](std::unique_ptr<std::uint64_t[]>& t, std::size_t slots, std::size_t& dropped) {
      if (t && givePagesBack(t.get(), slots * sizeof(std::uint64_t), dropped, budget)) t.reset();
      return !t;
    };
    return giveBack(retired_, retiredSize_, retiredDropped_) && giveBack(next_, 2 * tableSize_, nextDropped_) &&
           giveBack(table_, tableSize_, liveDropped_);
  }

  // Adds s (whose hash is h) unless present; returns whether it was new.
  bool insert(const std::uint64_t* s, std::uint64_t h, std::uint32_t parent) {
    if (size_ >= growFrom_) grow();
    const std::uint64_t tag = h & 0xFFFFFFFF00000000ull;
    const std::size_t mask = tableSize_ - 1;
    std::size_t slot = static_cast<std::size_t>(h) & mask;
    while (table_[slot] != 0) {
      const std::uint64_t entry = table_[slot];
      if ((entry & 0xFFFFFFFF00000000ull) == tag && same(s, state((entry & 0xFFFFFFFFull) - 1))) return false;
      slot = (slot + 1) & mask;
    }
    if ((size_ & kBlockMask) == 0) {
      blocks_.emplace_back(new std::uint64_t[kBlockStates * words_]);
      parents_.emplace_back(new std::uint32_t[kBlockStates]);
      tailStates_ = blocks_.back().get();
      tailParents_ = parents_.back().get();
    }
    std::copy(s, s + words_, tailStates_ + (size_ & kBlockMask) * words_);
    tailParents_[size_ & kBlockMask] = parent;
    ++size_;
    table_[slot] = tag | static_cast<std::uint64_t>(size_);
    return true;
  }

 private:
  static constexpr int kBlockShift = 18;
  static constexpr std::size_t kBlockStates = std::size_t{1} << kBlockShift;
  static constexpr std::size_t kBlockMask = kBlockStates - 1;
  // Per insert: slots of the next table cleared, then states entered into it. From 7/16 full the
  // clearing takes a sixteenth of the table's inserts and the entering a thirtieth, so the next
  // table takes over at about 0.53 full: the load stays where a table rebuilt at once at half full
  // keeps it (a sparser table is slower, its probes spread over more memory).
  static constexpr std::size_t kClearPerInsert = 32;
  static constexpr std::size_t kEnterPerInsert = 16;
  static constexpr std::size_t growthStart(std::size_t slots) { return slots / 16 * 7; }
  // Bytes of a replaced table given back per insert.
  static constexpr std::size_t kGiveBackPerInsert = 64 * 1024;

  static std::unique_ptr<std::uint64_t[]> cleared(std::size_t n) {
    std::unique_ptr<std::uint64_t[]> t(new std::uint64_t[n]);
    std::fill(t.get(), t.get() + n, 0);
    return t;
  }

  // One insert's share of the table's growth; all of what is left if the live table is 5/8 full
  // (which the shares above never let happen).
  void grow() {
    if (retired_ && givePagesBack(retired_.get(), retiredSize_ * sizeof(std::uint64_t), retiredDropped_, kGiveBackPerInsert)) {
      retired_.reset();
      growFrom_ = growthStart(tableSize_);
    }
    if (size_ < growthStart(tableSize_) && !next_) return;
    if (!next_) {
      next_.reset(new std::uint64_t[2 * tableSize_]);
      nextCleared_ = 0;
      nextEntered_ = 0;
      growFrom_ = 0;
    }
    const bool full = (size_ + 1) * 8 > tableSize_ * 5;
    const std::size_t nextSize = 2 * tableSize_;
    if (nextCleared_ < nextSize) {
      const std::size_t upTo = full ? nextSize : std::min(nextSize, nextCleared_ + kClearPerInsert);
      std::fill(next_.get() + nextCleared_, next_.get() + upTo, 0);
      nextCleared_ = upTo;
      if (nextCleared_ < nextSize) return;
    }
    const std::size_t upTo = full ? size_ : std::min(size_, nextEntered_ + kEnterPerInsert);
    const std::size_t mask = nextSize - 1;
    for (; nextEntered_ < upTo; ++nextEntered_) {
      const std::uint64_t h = hash(state(nextEntered_));
      std::size_t slot = static_cast<std::size_t>(h) & mask;
      while (next_[slot] != 0) slot = (slot + 1) & mask;
      next_[slot] = (h & 0xFFFFFFFF00000000ull) | static_cast<std::uint64_t>(nextEntered_ + 1);
    }
    if (nextEntered_ < size_) return;
    retired_ = std::move(table_);
    retiredSize_ = tableSize_;
    retiredDropped_ = 0;
    table_ = std::move(next_);
    tableSize_ = nextSize;
  }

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

  std::size_t words_;
  std::size_t size_ = 0;
  std::vector<std::unique_ptr<std::uint64_t[]>> blocks_;
  std::vector<std::unique_ptr<std::uint32_t[]>> parents_;
  // The block the next state goes in.
  std::uint64_t* tailStates_ = nullptr;
  std::uint32_t* tailParents_ = nullptr;
  std::unique_ptr<std::uint64_t[]> table_;
  std::size_t tableSize_ = 0;
  // The size from which each insert takes its share of the table's growth.
  std::size_t growFrom_ = 0;
  // The next table while it grows: cleared up to nextCleared_, then the states below nextEntered_
  // entered.
  std::unique_ptr<std::uint64_t[]> next_;
  std::size_t nextCleared_ = 0;
  std::size_t nextEntered_ = 0;
  // The table the live one replaced, while its memory goes back.
  std::unique_ptr<std::uint64_t[]> retired_;
  std::size_t retiredSize_ = 0;
  std::size_t retiredDropped_ = 0;
  std::size_t liveDropped_ = 0;
  std::size_t nextDropped_ = 0;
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

struct SolveSearch::Impl {
  using Clock = std::chrono::steady_clock;

  std::vector<TileFlags> flags;
  SolverLimits limits;
  std::optional<std::vector<int>> wanted;
  Encoding e;
  std::optional<StateStore> store;
  std::vector<std::uint64_t> scratch;
  std::vector<std::uint64_t> back;
  struct Child {
    int hole;
    int from;
    std::uint64_t hash;
  };
  std::vector<Child> children;
  std::vector<std::uint64_t> childStates;
  std::vector<int> grid;
  // Solved layouts met so far: the first one, and one whose path is the wanted one.
  std::optional<std::size_t> firstGoal;
  std::optional<std::size_t> matchedGoal;
  TracedPath path;
  // Where the loop stands: the layer [layerBegin, layerEnd) at depth, the next state to expand.
  std::size_t layerBegin = 0;
  std::size_t layerEnd = 0;
  std::size_t next = 0;
  int depth = 0;
  std::size_t expanded = 0;
  // Time spent inside the search's own calls, not between them.
  double workSeconds = 0;
  bool ended = false;
  SolveResult result;

  Impl(const LevelData& level, std::span<const TileFlags> flagsById, const SolverLimits& limitsIn,
       const std::vector<int>* wantedSolution)
      : flags(flagsById.begin(), flagsById.end()), limits(limitsIn) {
    const auto began = Clock::now();
    if (wantedSolution != nullptr) wanted = *wantedSolution;
    int startCell = -1;
    if (auto problem = validate(level, flags, startCell)) {
      result.status = SolveStatus::InvalidLevel;
      result.message = *problem;
      end(began);
      return;
    }
    e = makeEncoding(level, flags, startCell);
    store.emplace(e.words);
    scratch.assign(static_cast<std::size_t>(e.words), 0);
    back.assign(static_cast<std::size_t>(e.words), 0);
    for (std::size_t i = 0; i < e.freeCells.size(); ++i) {
      const int id = level.GridPos[static_cast<std::size_t>(e.freeCells[i])];
      e.set(scratch.data(), static_cast<int>(i), e.codeOfId[static_cast<std::size_t>(id)]);
    }
    store->insert(scratch.data(), store->hashOf(scratch.data()), 0);
    grid = e.baseGrid;
    consider(0);
    if (firstGoal) {
      report(matchedGoal ? *matchedGoal : *firstGoal);
      end(began);
      return;
    }
    workSeconds += std::chrono::duration<double>(Clock::now() - began).count();
  }

  void end(Clock::time_point callBegan) {
    workSeconds += std::chrono::duration<double>(Clock::now() - callBegan).count();
    result.seconds = workSeconds;
    ended = true;
  }
  void limitHit(std::string message) {
    result.status = SolveStatus::LimitExceeded;
    result.message = std::move(message);
    result.states = store->size();
  }

  // A solved layout's walk, checked against the wanted path when there is one.
  void consider(std::size_t index) {
    tracePathInto(grid, e.n, e.startCell, flags, path);
    if (!path.complete) return;
    if (!firstGoal) firstGoal = index;
    if (wanted && solutionPairs(grid, path) == *wanted) matchedGoal = index;
  }
  bool found() const { return matchedGoal.has_value() || (firstGoal.has_value() && !wanted); }

  void report(std::size_t goal) {
    result.status = SolveStatus::Solved;
    result.optimum = depth;
    result.moves = movesTo(*store, e, goal);
    grid = e.baseGrid;
    e.decode(store->state(goal), grid);
    result.solution = solutionPairs(grid, tracePath(grid, e.n, e.startCell, flags));
    result.solutionMatched = matchedGoal.has_value();
    result.states = store->size();
    result.peakBytes = std::max(result.peakBytes, store->bytes());
  }

  // Expands state `index`; true when that ends the search.
  bool expand(std::size_t index) {
    StateStore& s = *store;
    if ((++expanded & 1023) == 0) {
      if (workSeconds + std::chrono::duration<double>(Clock::now() - callBegan).count() > limits.maxSeconds) {
        limitHit("limit exceeded: more than " + std::to_string(limits.maxSeconds) + " s");
        return true;
      }
    }
    const std::uint64_t* parent = s.state(index);
    std::copy(parent, parent + e.words, scratch.begin());
    // The slide back to the grandparent is always a known state; skipping it saves a probe.
    std::copy(s.state(s.parent(index)), s.state(s.parent(index)) + e.words, back.begin());
    e.decode(scratch.data(), grid);
    // Children first, then their table slots prefetched, then the inserts: the probes are
    // cache misses, and overlapping them is most of the speed.
    children.clear();
    childStates.clear();
    // The decoded board gives the legal slides; a slide only ever moves a free cell's tile
    // into another free cell, so both have a place in the packed state.
    forEachSlide(grid, e.n, flags, [&](int fromCell, int toCell) {
      const int hole = e.freeIndex[static_cast<std::size_t>(toCell)];
      const int from = e.freeIndex[static_cast<std::size_t>(fromCell)];
      const int code = e.get(scratch.data(), from);
      e.set(scratch.data(), hole, code);
      e.set(scratch.data(), from, 0);
      bool isBack = index != 0;
      for (int w = 0; isBack && w < e.words; ++w) isBack = scratch[static_cast<std::size_t>(w)] == back[static_cast<std::size_t>(w)];
      if (!isBack) {
        const std::uint64_t h = s.hashOf(scratch.data());
        s.prefetch(h);
        children.push_back({hole, from, h});
        childStates.insert(childStates.end(), scratch.begin(), scratch.end());
      }
      e.set(scratch.data(), from, code);
      e.set(scratch.data(), hole, 0);
    });
    for (std::size_t c = 0; c < children.size(); ++c) {
      if (s.size() >= limits.maxStates || s.bytesAfterGrowth() > limits.maxMemoryBytes) {
        limitHit(s.size() >= limits.maxStates ? "limit exceeded: more than " + std::to_string(limits.maxStates) + " states"
                                              : "limit exceeded: more than " + std::to_string(limits.maxMemoryBytes) + " bytes");
        result.peakBytes = s.bytes();
        return true;
      }
      const Child& child = children[c];
      if (!s.insert(&childStates[c * static_cast<std::size_t>(e.words)], child.hash, static_cast<std::uint32_t>(index))) {
        continue;
      }
      const std::size_t holeCell = static_cast<std::size_t>(e.freeCells[static_cast<std::size_t>(child.hole)]);
      const std::size_t fromCell = static_cast<std::size_t>(e.freeCells[static_cast<std::size_t>(child.from)]);
      grid[holeCell] = grid[fromCell];
      grid[fromCell] = 0;
      consider(s.size() - 1);
      grid[fromCell] = grid[holeCell];
      grid[holeCell] = 0;
      if (found()) {
        report(matchedGoal ? *matchedGoal : *firstGoal);
        return true;
      }
    }
    return false;
  }

  bool shed(std::size_t budget) { return !store || store->shed(budget); }

  bool advance(std::size_t maxExpansions) {
    if (ended) return true;
    callBegan = Clock::now();
    for (;;) {
      if (next == layerEnd) {
        // The whole optimal layer was searched for the wanted path without finding it.
        if (firstGoal) {
          report(*firstGoal);
          break;
        }
        layerBegin = layerEnd;
        if (layerBegin >= store->size()) {
          result.status = SolveStatus::Unsolvable;
          result.states = store->size();
          result.peakBytes = store->bytes();
          break;
        }
        layerEnd = store->size();
        ++depth;
      }
      if (maxExpansions == 0) {
        workSeconds += std::chrono::duration<double>(Clock::now() - callBegan).count();
        return false;
      }
      --maxExpansions;
      if (expand(next++)) break;
    }
    end(callBegan);
    return true;
  }
  Clock::time_point callBegan;
};

SolveSearch::SolveSearch(const LevelData& level, std::span<const TileFlags> flagsById, const SolverLimits& limits,
                         const std::vector<int>* wantedSolution)
    : impl_(std::make_unique<Impl>(level, flagsById, limits, wantedSolution)) {}
SolveSearch::~SolveSearch() = default;
SolveSearch::SolveSearch(SolveSearch&&) noexcept = default;
SolveSearch& SolveSearch::operator=(SolveSearch&&) noexcept = default;

bool SolveSearch::advance(std::size_t maxExpansions) { return impl_->advance(maxExpansions); }
bool SolveSearch::ended() const { return impl_->ended; }
bool SolveSearch::shed(std::size_t maxBytes) { return !impl_->ended || impl_->shed(maxBytes); }
std::size_t SolveSearch::expanded() const { return impl_->expanded; }
SolveResult& SolveSearch::result() { return impl_->result; }
