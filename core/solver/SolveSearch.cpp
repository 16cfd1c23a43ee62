// Breadth-first search over board layouts. Fixed tiles never move, so a state is only the contents
// of the free cells (empties and movable tiles), each a digit of a small code that numbers the
// distinct ids seen there. States live in one flat array in search order, so each
// layer is a contiguous range, and the moves to a state are found again from its neighbours in
// the layer before without any state keeping its parent.
// Plain BFS was chosen over a bidirectional search because the goal is every layout whose walk
// completes, not one layout to search back from.
//
// The loop's place (layer, next state to expand, goals seen) lives in the search object, so the
// search can stop after any expansion and go on later: a build without threads spreads it over
// frames, and one run to the end is the same steps in one call.
#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "core/rules/SlideRules.h"
#include "core/solver/SlidesBound.h"
#include "core/solver/Solver.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// The store keeps a state's leading bytes, which hold its low digits only in little-endian order
// (every machine and the browser the game is built for).
static_assert(std::endian::native == std::endian::little);

// Digits base K of one 64-bit word, lowest first, for a divisor the compiler knows: a division by
// a constant is a multiply, where one by a variable costs tens of cycles, and a state's every
// field is read once per expansion.
template <unsigned K>
void digitsOf(std::uint64_t v, int count, std::uint8_t* out) {
  for (int j = 0; j < count; ++j) {
    out[j] = static_cast<std::uint8_t>(v % K);
    v /= K;
  }
}
inline void digitsOf(std::uint64_t v, unsigned k, int count, std::uint8_t* out) {
  switch (k) {
    case 2:
      return digitsOf<2>(v, count, out);
    case 3:
      return digitsOf<3>(v, count, out);
    case 4:
      return digitsOf<4>(v, count, out);
    case 5:
      return digitsOf<5>(v, count, out);
    case 6:
      return digitsOf<6>(v, count, out);
    case 7:
      return digitsOf<7>(v, count, out);
    case 8:
      return digitsOf<8>(v, count, out);
    case 9:
      return digitsOf<9>(v, count, out);
    case 10:
      return digitsOf<10>(v, count, out);
    case 11:
      return digitsOf<11>(v, count, out);
    case 12:
      return digitsOf<12>(v, count, out);
    case 13:
      return digitsOf<13>(v, count, out);
    case 14:
      return digitsOf<14>(v, count, out);
    case 15:
      return digitsOf<15>(v, count, out);
    case 16:
      return digitsOf<16>(v, count, out);
    default:
      for (int j = 0; j < count; ++j) {
        out[j] = static_cast<std::uint8_t>(v % k);
        v /= k;
      }
  }
}

// A state is the code of every free cell, written as the digits of a number base K (the count of
// distinct codes), as many digits to a 64-bit word as fit. Base K rather than a power of two
// fields: nine codes take 3.17 bits a cell instead of 4, so the 31 free cells of the largest
// shipped search fill 13 bytes where bit fields filled 16, and memory per state is what bounds a
// search's size.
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
  unsigned base = 2;
  int perWord = 64;
  int words = 1;
  // The board with fixed tiles in place; free cells are overwritten from a state.
  std::vector<int> baseGrid;

  // Word and digit weight (base to the power of the digit's place) of each free cell.
  std::vector<int> wordOf;
  std::vector<std::uint64_t> weightOf;
  // Per free cell, the free cell above, below, left and right of it (the order of the slide
  // rule's enumeration), or -1 where there is a fixed cell or the edge.
  std::vector<std::array<int, 4>> neighbours;
  // Bytes the last word's digits fill.
  std::size_t lastBytes = 1;

  // Bytes of a state that its digits fill: the store keeps these and no more.
  std::size_t stateBytes() const { return static_cast<std::size_t>(words - 1) * 8 + lastBytes; }

  int get(const std::uint64_t* s, int i) const {
    return static_cast<int>(s[wordOf[static_cast<std::size_t>(i)]] / weightOf[static_cast<std::size_t>(i)] % base);
  }
  void set(std::uint64_t* s, int i, int code) const {
    const auto k = static_cast<std::size_t>(i);
    // Unsigned arithmetic wraps, so a smaller code is taken away through the same sum.
    s[wordOf[k]] += (static_cast<std::uint64_t>(code) - static_cast<std::uint64_t>(get(s, i))) * weightOf[k];
  }
  // The slide of the tile with `code` from free cell `from` into the empty free cell `hole`, and
  // back with the two swapped.
  void slide(std::uint64_t* s, int from, int hole, int code) const {
    s[wordOf[static_cast<std::size_t>(hole)]] +=
        static_cast<std::uint64_t>(code) * weightOf[static_cast<std::size_t>(hole)];
    s[wordOf[static_cast<std::size_t>(from)]] -=
        static_cast<std::uint64_t>(code) * weightOf[static_cast<std::size_t>(from)];
  }
  // Every free cell's code.
  void codes(const std::uint64_t* s, std::vector<std::uint8_t>& out) const {
    out.resize(freeCells.size());
    for (int w = 0; w < words; ++w) {
      const int first = w * perWord;
      const int count = std::min(perWord, static_cast<int>(freeCells.size()) - first);
      if (count > 0) digitsOf(s[w], base, count, out.data() + first);
    }
  }
  void decode(const std::vector<std::uint8_t>& codesIn, std::vector<int>& grid) const {
    for (std::size_t i = 0; i < freeCells.size(); ++i) {
      grid[static_cast<std::size_t>(freeCells[i])] = idOfCode[codesIn[i]];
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
  e.base = std::max(2u, static_cast<unsigned>(e.idOfCode.size()));
  // As many digits to a word as keep base^digits - 1 within 64 bits.
  e.perWord = 0;
  for (std::uint64_t p = 1; p <= std::numeric_limits<std::uint64_t>::max() / e.base; p *= e.base) ++e.perWord;
  e.words = std::max(1, static_cast<int>((e.freeCells.size() + static_cast<std::size_t>(e.perWord) - 1) /
                                         static_cast<std::size_t>(e.perWord)));
  const int inLast = static_cast<int>(e.freeCells.size()) - (e.words - 1) * e.perWord;
  std::uint64_t largest = 1;
  for (int j = 0; j < inLast; ++j) largest *= e.base;
  e.lastBytes = std::max<std::size_t>(1, (static_cast<std::size_t>(std::bit_width(largest - 1)) + 7) / 8);
  for (int i = 0; i < static_cast<int>(e.freeCells.size()); ++i) {
    e.wordOf.push_back(i / e.perWord);
    std::uint64_t weight = 1;
    for (int j = 0; j < i % e.perWord; ++j) weight *= e.base;
    e.weightOf.push_back(weight);
    constexpr int dx[4] = {0, 0, -1, 1};
    constexpr int dy[4] = {1, -1, 0, 0};
    const int x = e.freeCells[static_cast<std::size_t>(i)] / e.n;
    const int y = e.freeCells[static_cast<std::size_t>(i)] % e.n;
    std::array<int, 4> around{-1, -1, -1, -1};
    for (int d = 0; d < 4; ++d) {
      const int nx = x + dx[d];
      const int ny = y + dy[d];
      if (nx >= 0 && ny >= 0 && nx < e.n && ny < e.n)
        around[static_cast<std::size_t>(d)] = e.freeIndex[static_cast<std::size_t>(nx * e.n + ny)];
    }
    e.neighbours.push_back(around);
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

// A table of slots. Large ones are mapped straight from the system rather than taken from the
// heap: the heap serves arrays of up to 32 MiB from its own pages, and handing one of those back
// took 8 to 9 ms in one free even after its pages had gone, more than a frame's share.
struct SlotsFree {
  std::size_t mappedBytes = 0;
  void operator()(std::uint32_t* p) const {
#if defined(__linux__)
    if (mappedBytes > 0) {
      munmap(p, mappedBytes);
      return;
    }
#endif
    delete[] p;
  }
};
using Slots = std::unique_ptr<std::uint32_t[], SlotsFree>;

Slots slotArray(std::size_t n) {
#if defined(__linux__)
  const std::size_t bytes = n * sizeof(std::uint32_t);
  if (bytes >= (std::size_t{4} << 20)) {
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return Slots(static_cast<std::uint32_t*>(p), SlotsFree{bytes});
  }
#endif
  return Slots(new std::uint32_t[n]);
}

// States packed back to back in blocks, each in the bytes its digits fill and nothing else; an
// open-addressing table of 32-bit slots finds duplicates. A slot holds the 1-based state index in
// its low bits (as many as the search's state bound needs) and the top bits of the state's hash
// above them, so most probes that miss are settled without touching the states. No state keeps
// its parent: a search's layers are contiguous ranges, so once a solved layout is found its moves
// are found again by looking its neighbours up in the layer before (movesTo below). Together that
// is about half the memory per state that word-sized states, 64-bit slots and parent indices took.
//
// Nothing here ever does much work at once, so a search in slices keeps every share short: states
// go in fixed blocks (growing never copies them), and the table grows by degrees. Once it is 3/5
// full a table half as large again is cleared a few slots per insert, and once that is done the states
// are entered into it a few per insert, from the first on (the live table keeps answering every
// lookup meanwhile, and takes over only when all are in). The table it replaces gives its memory
// back by degrees too, and so does the whole store once the search is over (shed()).
class StateStore {
 public:
  StateStore(int words, std::size_t stateBytes, std::size_t maxStates)
      : words_(static_cast<std::size_t>(words)), stateBytes_(stateBytes) {
    indexBits_ = std::clamp(static_cast<int>(std::bit_width(maxStates + 1)), 1, 32);
    indexMask_ = indexBits_ >= 32 ? 0xFFFFFFFFu : (std::uint32_t{1} << indexBits_) - 1;
    tableSize_ = kFirstTable;
    table_ = cleared(tableSize_);
    growFrom_ = growthStart(tableSize_);
  }

  std::size_t size() const { return size_; }
  // The most states the slots can number.
  std::size_t capacity() const { return indexMask_; }
  // State i into words (the bytes past the state's own left zero).
  void load(std::size_t i, std::uint64_t* words) const {
    words[words_ - 1] = 0;
    std::memcpy(words, stored(i), stateBytes_);
  }

  std::size_t bytes() const {
    return blocks_.size() * kBlockStates * stateBytes_ +
           (tableSize_ + (next_ ? grown(tableSize_) : 0) + (retired_ ? retiredSize_ : 0)) * sizeof(std::uint32_t);
  }
  // Bytes held once the next insert has taken what it needs, so a limit is honoured before memory
  // is taken.
  std::size_t bytesAfterGrowth() const {
    std::size_t b = bytes();
    if (size_ == blocks_.size() * kBlockStates) b += kBlockStates * stateBytes_;
    if (!next_ && size_ + 1 > growthStart(tableSize_)) b += grown(tableSize_) * sizeof(std::uint32_t);
    return b;
  }

  std::uint64_t hashOf(const std::uint64_t* s) const { return hash(s); }
  void prefetch(std::uint64_t h) const { __builtin_prefetch(&table_[slotOf(h, tableSize_)]); }
  // Once the slot is in: the state its first entry names, when the tag says it may be the one, so
  // the compare of a duplicate (most children are) does not wait for memory either.
  void prefetchCandidate(std::uint64_t h) const {
    const std::uint32_t entry = table_[slotOf(h, tableSize_)];
    if (entry != 0 && (entry & ~indexMask_) == tagOf(h)) __builtin_prefetch(stored((entry & indexMask_) - 1));
  }

  // Gives back up to about budget bytes of the store's memory; true once it holds none. The store
  // is not used again after the first call.
  bool shed(std::size_t budget) {
    const std::size_t blockBytes = kBlockStates * stateBytes_;
    for (std::size_t spent = 0; !blocks_.empty() && spent < budget; spent += blockBytes) blocks_.pop_back();
    if (!blocks_.empty()) return false;
    auto giveBack = [&](Slots& t, std::size_t slots, std::size_t& dropped) {
      if (t && givePagesBack(t.get(), slots * sizeof(std::uint32_t), dropped, budget)) t.reset();
      return !t;
    };
    return giveBack(retired_, retiredSize_, retiredDropped_) && giveBack(next_, grown(tableSize_), nextDropped_) &&
           giveBack(table_, tableSize_, liveDropped_);
  }

  // The index of s (whose hash is h), if stored.
  std::optional<std::size_t> find(const std::uint64_t* s, std::uint64_t h) const {
    const std::uint32_t tag = tagOf(h);
    for (std::size_t slot = slotOf(h, tableSize_); table_[slot] != 0; slot = following(slot, tableSize_)) {
      const std::uint32_t entry = table_[slot];
      if ((entry & ~indexMask_) == tag && same(s, (entry & indexMask_) - 1)) return (entry & indexMask_) - 1;
    }
    return std::nullopt;
  }

  // Adds s (whose hash is h) unless present; returns whether it was new.
  bool insert(const std::uint64_t* s, std::uint64_t h) {
    if (size_ >= growFrom_) grow();
    const std::uint32_t tag = tagOf(h);
    std::size_t slot = slotOf(h, tableSize_);
    while (table_[slot] != 0) {
      const std::uint32_t entry = table_[slot];
      if ((entry & ~indexMask_) == tag && same(s, (entry & indexMask_) - 1)) return false;
      slot = following(slot, tableSize_);
    }
    if ((size_ & kBlockMask) == 0) {
      blocks_.emplace_back(new std::uint8_t[kBlockStates * stateBytes_]);
      tail_ = blocks_.back().get();
    }
    std::memcpy(tail_ + (size_ & kBlockMask) * stateBytes_, s, stateBytes_);
    ++size_;
    table_[slot] = tag | static_cast<std::uint32_t>(size_);
    return true;
  }

 private:
  // Blocks small enough that the many tiny searches of a level's making take little memory each.
  static constexpr int kBlockShift = 14;
  static constexpr std::size_t kBlockStates = std::size_t{1} << kBlockShift;
  static constexpr std::size_t kBlockMask = kBlockStates - 1;
  static constexpr std::size_t kFirstTable = std::size_t{1} << 12;
  // Per insert: slots of the next table cleared, then states entered into it. From 3/5 full the
  // clearing takes about a twentieth of the table's inserts and the entering about as many, so the
  // next table takes over at about 0.69 full and starts at about 0.46.
  static constexpr std::size_t kClearPerInsert = 32;
  static constexpr std::size_t kEnterPerInsert = 16;
  static constexpr std::size_t growthStart(std::size_t slots) { return slots / 5 * 3; }
  // Each table half as large again as the last, not twice: the slots then stay between about 0.45
  // and 0.7 full, about 7 bytes a state, where doubling left them as little as 0.3 full.
  static constexpr std::size_t grown(std::size_t slots) { return slots + slots / 2; }
  // A slot from the hash's low half by multiplying, as the table's size is no power of two; the
  // tag comes from its high half.
  static std::size_t slotOf(std::uint64_t h, std::size_t slots) {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(h)) * slots) >> 32);
  }
  static std::size_t following(std::size_t slot, std::size_t slots) { return slot + 1 == slots ? 0 : slot + 1; }
  // Bytes of a replaced table given back per insert. Every insert takes its share while one is
  // retired, duplicates too (three or so per expanded state), so a step of a sliced search gives
  // back a few megabytes at a page each; at 64 KiB one step unmapped a whole 12 MiB table at once.
  static constexpr std::size_t kGiveBackPerInsert = 4 * 1024;

  static Slots cleared(std::size_t n) {
    Slots t = slotArray(n);
    std::fill(t.get(), t.get() + n, 0u);
    return t;
  }

  const std::uint8_t* stored(std::size_t i) const {
    return blocks_[i >> kBlockShift].get() + (i & kBlockMask) * stateBytes_;
  }
  std::uint32_t tagOf(std::uint64_t h) const {
    return indexBits_ >= 32 ? 0u : static_cast<std::uint32_t>(h >> (32 + indexBits_)) << indexBits_;
  }

  // One insert's share of the table's growth; all of what is left if the live table is 3/4 full
  // (which the shares above never let happen).
  void grow() {
    if (retired_ &&
        givePagesBack(retired_.get(), retiredSize_ * sizeof(std::uint32_t), retiredDropped_, kGiveBackPerInsert)) {
      retired_.reset();
      growFrom_ = growthStart(tableSize_);
    }
    if (size_ < growthStart(tableSize_) && !next_) return;
    if (!next_) {
      next_ = slotArray(grown(tableSize_));
      nextCleared_ = 0;
      nextEntered_ = 0;
      growFrom_ = 0;
    }
    const bool full = (size_ + 1) * 4 > tableSize_ * 3;
    const std::size_t nextSize = grown(tableSize_);
    if (nextCleared_ < nextSize) {
      const std::size_t upTo = full ? nextSize : std::min(nextSize, nextCleared_ + kClearPerInsert);
      std::fill(next_.get() + nextCleared_, next_.get() + upTo, 0u);
      nextCleared_ = upTo;
      if (nextCleared_ < nextSize) return;
    }
    const std::size_t upTo = full ? size_ : std::min(size_, nextEntered_ + kEnterPerInsert);
    std::vector<std::uint64_t>& w = growWords_;
    w.resize(words_);
    // A share's hashes first and their slots prefetched, then the entries: each slot is a miss
    // in a table larger than the caches, and waiting for them one by one was a fifth of a
    // large search's time.
    while (nextEntered_ < upTo) {
      std::uint64_t hashes[kEnterPerInsert];
      const std::size_t n = std::min(kEnterPerInsert, upTo - nextEntered_);
      for (std::size_t k = 0; k < n; ++k) {
        load(nextEntered_ + k, w.data());
        hashes[k] = hash(w.data());
        __builtin_prefetch(&next_[slotOf(hashes[k], nextSize)]);
      }
      for (std::size_t k = 0; k < n; ++k, ++nextEntered_) {
        std::size_t slot = slotOf(hashes[k], nextSize);
        while (next_[slot] != 0) slot = following(slot, nextSize);
        next_[slot] = tagOf(hashes[k]) | static_cast<std::uint32_t>(nextEntered_ + 1);
      }
    }
    if (nextEntered_ < size_) return;
    retired_ = std::move(table_);
    retiredSize_ = tableSize_;
    retiredDropped_ = 0;
    table_ = std::move(next_);
    tableSize_ = nextSize;
  }

  // Word by word rather than through memcmp: the states are a few words, and the call cost more
  // than the compare.
  bool same(const std::uint64_t* s, std::size_t i) const {
    const std::uint8_t* p = stored(i);
    std::size_t w = 0;
    for (; (w + 1) * 8 <= stateBytes_; ++w) {
      std::uint64_t v;
      std::memcpy(&v, p + w * 8, 8);
      if (v != s[w]) return false;
    }
    if (w * 8 == stateBytes_) return true;
    std::uint64_t v = 0;
    std::memcpy(&v, p + w * 8, stateBytes_ - w * 8);
    return v == s[w];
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
  std::size_t stateBytes_;
  int indexBits_ = 32;
  std::uint32_t indexMask_ = 0xFFFFFFFFu;
  std::size_t size_ = 0;
  std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
  // The block the next state goes in.
  std::uint8_t* tail_ = nullptr;
  Slots table_;
  std::size_t tableSize_ = 0;
  // The size from which each insert takes its share of the table's growth.
  std::size_t growFrom_ = 0;
  // The next table while it grows: cleared up to nextCleared_, then the states below nextEntered_
  // entered.
  Slots next_;
  std::size_t nextCleared_ = 0;
  std::size_t nextEntered_ = 0;
  std::vector<std::uint64_t> growWords_;
  // The table the live one replaced, while its memory goes back.
  Slots retired_;
  std::size_t retiredSize_ = 0;
  std::size_t retiredDropped_ = 0;
  std::size_t liveDropped_ = 0;
  std::size_t nextDropped_ = 0;
};

// Calls f(from, hole) for every legal slide of a decoded state, by free-cell index, in the order
// forEachSlide gives them (empty cells in cell-number order, then the tile above, below, left and
// right of each): that order decides which of several optimal answers the search reports, and so
// every generated level. Only free cells hold empties or movable tiles, so only they are looked at.
template <class F>
void forEachFreeSlide(const Encoding& e, const std::vector<std::uint8_t>& codes, F&& f) {
  for (std::size_t i = 0; i < e.freeCells.size(); ++i) {
    if (codes[i] != 0) continue;
    for (int from : e.neighbours[i]) {
      if (from >= 0 && codes[static_cast<std::size_t>(from)] != 0) f(from, static_cast<int>(i));
    }
  }
}

// The moves from the start to state `goal` at depth `depth`, layer d holding the states
// [layerStarts[d], layerStarts[d + 1]). A state's parent is the state whose expansion stored it:
// the first, by index, of its neighbours in the layer before, as every state of that layer before
// it was expanded without storing it.
std::vector<SolveMove> movesTo(const StateStore& store, const Encoding& e, const std::vector<std::size_t>& layerStarts,
                               std::size_t goal, int depth) {
  std::vector<SolveMove> moves;
  std::vector<std::uint64_t> child(static_cast<std::size_t>(e.words)), other(child.size());
  std::vector<std::uint8_t> codes;
  store.load(goal, child.data());
  for (int d = depth; d > 0; --d) {
    const std::size_t begin = layerStarts[static_cast<std::size_t>(d - 1)];
    const std::size_t end = layerStarts[static_cast<std::size_t>(d)];
    std::optional<std::size_t> parent;
    int movedTo = -1;
    int movedFrom = -1;
    e.codes(child.data(), codes);
    forEachFreeSlide(e, codes, [&](int from, int hole) {
      other = child;
      e.slide(other.data(), from, hole, codes[static_cast<std::size_t>(from)]);
      const auto at = store.find(other.data(), store.hashOf(other.data()));
      if (at && *at >= begin && *at < end && (!parent || *at < *parent)) {
        parent = at;
        // From the parent, the tile went the other way: from `hole` into `from`.
        movedFrom = hole;
        movedTo = from;
      }
    });
    if (!parent) return {};  // never: every stored state but the first has a parent
    const int fromCell = e.freeCells[static_cast<std::size_t>(movedFrom)];
    const int toCell = e.freeCells[static_cast<std::size_t>(movedTo)];
    moves.push_back({fromCell / e.n, fromCell % e.n, toCell / e.n, toCell % e.n});
    store.load(*parent, child.data());
  }
  std::reverse(moves.begin(), moves.end());
  return moves;
}

}  // namespace

struct SolveSearch::Impl {
  using Clock = std::chrono::steady_clock;
  // Far more than any walk's price, so only a layout no slides can solve goes past it.
  static constexpr int kUnbounded = 1 << 15;
  // Bytes of the last try's store given back per call: a frame's share stays short.
  static constexpr std::size_t kRetiredShare = std::size_t{2} << 20;

  std::vector<TileFlags> flags;
  SolverLimits limits;
  std::optional<std::vector<int>> wanted;
  Encoding e;
  std::optional<StateStore> store;
  std::vector<std::uint64_t> scratch;
  struct Child {
    int hole;
    int from;
    std::uint64_t hash;
  };
  std::vector<Child> children;
  std::vector<std::uint64_t> childStates;
  // With a lower bound: the slides being tried, the start's state to begin again from with one
  // more, whether the current try left any layout out (if not, it saw every reachable one), and
  // the store of the try before while its memory goes back.
  std::optional<SlidesBound> bound;
  bool boundTried = false;
  int tried = 0;
  std::vector<std::uint64_t> startState;
  bool leftOut = false;
  std::optional<StateStore> retired;
  std::size_t lastTryBytes = 0;
  // The codes of the state being expanded, one a free cell.
  std::vector<std::uint8_t> codes;
  std::vector<int> grid;
  // Cells the walk of the state being expanded read, marked with that expansion's number: a child
  // that changes none of them walks the same way, so it is not traced again.
  std::vector<std::uint32_t> walked;
  std::uint32_t walkMark = 0;
  // Solved layouts met so far: the first one, and one whose path is the wanted one.
  std::optional<std::size_t> firstGoal;
  std::optional<std::size_t> matchedGoal;
  TracedPath path;
  // Where the loop stands: the layer [layerBegin, layerEnd) at depth - 1, the next state to
  // expand, and the first state of every layer so far.
  std::size_t layerBegin = 0;
  std::size_t layerEnd = 0;
  std::size_t next = 0;
  int depth = 0;
  std::vector<std::size_t> layerStarts{0};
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
    store.emplace(e.words, e.stateBytes(), limits.maxStates);
    scratch.assign(static_cast<std::size_t>(e.words), 0);
    for (std::size_t i = 0; i < e.freeCells.size(); ++i) {
      const int id = level.GridPos[static_cast<std::size_t>(e.freeCells[i])];
      e.set(scratch.data(), static_cast<int>(i), e.codeOfId[static_cast<std::size_t>(id)]);
    }
    store->insert(scratch.data(), store->hashOf(scratch.data()));
    grid = e.baseGrid;
    walked.assign(grid.size(), 0);
    consider(0);
    if (firstGoal) {
      report(matchedGoal ? *matchedGoal : *firstGoal);
      end(began);
      return;
    }
    if (limits.lowerBound) startState = scratch;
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
    result.peakBytes = heldBytes();
  }
  // As if none of the last try's store had gone back yet: the same figure in one go and in
  // steps, which give it back at different paces.
  std::size_t heldBytes() const { return store->bytes() + lastTryBytes; }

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
    result.moves = movesTo(*store, e, layerStarts, goal, depth);
    grid = e.baseGrid;
    store->load(goal, scratch.data());
    e.codes(scratch.data(), codes);
    e.decode(codes, grid);
    result.solution = solutionPairs(grid, tracePath(grid, e.n, e.startCell, flags));
    result.solutionMatched = matchedGoal.has_value();
    result.states = store->size();
    result.peakBytes = std::max(result.peakBytes, heldBytes());
  }

  // Whether the child of the state being expanded may be solved within the slides tried. At the
  // last depth only a solved one may, which its walk tells sooner than the bound; a slide that
  // changes no cell the parent's walk read leaves that walk unsolved.
  bool withinBound(const Child& child) {
    const auto hole = static_cast<std::size_t>(child.hole);
    const auto from = static_cast<std::size_t>(child.from);
    const int budget = tried - depth;
    if (budget == 0) {
      const auto holeCell = static_cast<std::size_t>(e.freeCells[hole]);
      const auto fromCell = static_cast<std::size_t>(e.freeCells[from]);
      if (walked[holeCell] != walkMark && walked[fromCell] != walkMark) return false;
      grid[holeCell] = grid[fromCell];
      grid[fromCell] = 0;
      tracePathInto(grid, e.n, e.startCell, flags, path);
      grid[fromCell] = grid[holeCell];
      grid[holeCell] = 0;
      return path.complete;
    }
    codes[hole] = codes[from];
    codes[from] = 0;
    const bool within = bound->atMost(codes, budget) <= budget;
    codes[from] = codes[hole];
    codes[hole] = 0;
    return within;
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
    s.load(index, scratch.data());
    e.codes(scratch.data(), codes);
    e.decode(codes, grid);
    // The walk of this layout, and the cells it read.
    tracePathInto(grid, e.n, e.startCell, flags, path);
    if (++walkMark == 0) {
      std::fill(walked.begin(), walked.end(), 0u);
      walkMark = 1;
    }
    for (int cell : path.cells) walked[static_cast<std::size_t>(cell)] = walkMark;
    if (path.refused >= 0) walked[static_cast<std::size_t>(path.refused)] = walkMark;
    // Children first, then their table slots prefetched, then the inserts: the probes are
    // cache misses, and overlapping them is most of the speed.
    children.clear();
    childStates.clear();
    forEachFreeSlide(e, codes, [&](int from, int hole) {
      const int code = codes[static_cast<std::size_t>(from)];
      e.slide(scratch.data(), from, hole, code);
      const std::uint64_t h = s.hashOf(scratch.data());
      s.prefetch(h);
      children.push_back({hole, from, h});
      childStates.insert(childStates.end(), scratch.begin(), scratch.end());
      e.slide(scratch.data(), hole, from, code);
    });
    for (const Child& child : children) s.prefetchCandidate(child.hash);
    for (std::size_t c = 0; c < children.size(); ++c) {
      const bool full =
          s.size() >= std::min(limits.maxStates, s.capacity()) || s.bytesAfterGrowth() > limits.maxMemoryBytes;
      if (limits.lowerBound && !boundTried && (full || s.size() >= limits.plainStates)) return startBounded();
      if (full) {
        limitHit(s.size() >= std::min(limits.maxStates, s.capacity())
                     ? "limit exceeded: more than " + std::to_string(limits.maxStates) + " states"
                     : "limit exceeded: more than " + std::to_string(limits.maxMemoryBytes) + " bytes");
        return true;
      }
      const Child& child = children[c];
      const std::uint64_t* childState = &childStates[c * static_cast<std::size_t>(e.words)];
      if (bound && !s.find(childState, child.hash) && !withinBound(child)) {
        leftOut = true;
        continue;
      }
      if (!s.insert(childState, child.hash)) continue;
      const std::size_t holeCell = static_cast<std::size_t>(e.freeCells[static_cast<std::size_t>(child.hole)]);
      const std::size_t fromCell = static_cast<std::size_t>(e.freeCells[static_cast<std::size_t>(child.from)]);
      // A slide that touches no cell the walk read leaves the walk as it was: not complete, or
      // the search would have ended at this layout.
      if (walked[holeCell] != walkMark && walked[fromCell] != walkMark) continue;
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

  bool shed(std::size_t budget) {
    if (retired && retired->shed(budget)) retired.reset();
    return !retired && (!store || store->shed(budget));
  }

  // The plain search has grown past what it does quickly: it begins again with the bound, trying
  // first the slides the bound asks for or the depth the plain search reached, whichever is more
  // (no layout above that depth was solved). True when that ends the search.
  bool startBounded() {
    boundTried = true;
    bound.emplace(e.n, e.baseGrid, e.freeCells, e.idOfCode, flags, e.startCell);
    if (!bound->usable()) {
      bound.reset();
      return false;
    }
    e.codes(startState.data(), codes);
    const int least = bound->atMost(codes, kUnbounded);
    if (least > kUnbounded) {
      result.status = SolveStatus::Unsolvable;
      result.states = store->size();
      result.peakBytes = store->bytes();
      return true;
    }
    tried = std::max(least, depth);
    if (tried > limits.maxDepth) {
      limitHit("limit exceeded: no solution within " + std::to_string(limits.maxDepth) + " slides");
      return true;
    }
    beginTry();
    return false;
  }

  // No layout within `tried` slides is solved: the search begins again from the start, with one
  // slide more.
  void tryOneMore() {
    ++tried;
    beginTry();
  }
  // The store of the try before goes back by degrees while the next one runs.
  void beginTry() {
    lastTryBytes = store->bytes();
    result.peakBytes = std::max(result.peakBytes, lastTryBytes);
    retired = std::move(store);
    store.emplace(e.words, e.stateBytes(), limits.maxStates);
    store->insert(startState.data(), store->hashOf(startState.data()));
    layerStarts.assign(1, 0);
    layerBegin = layerEnd = next = 0;
    depth = 0;
    leftOut = false;
    // A solved layout the plain search met in its last layer, while it looked on for the wanted
    // path, is met again at the same depth: its index named a state of the store just replaced.
    firstGoal.reset();
    matchedGoal.reset();
  }

  bool advance(std::size_t maxExpansions) {
    if (ended) return true;
    callBegan = Clock::now();
    if (retired && retired->shed(kRetiredShare)) retired.reset();
    for (;;) {
      if (next == layerEnd) {
        // The whole optimal layer was searched for the wanted path without finding it.
        if (firstGoal) {
          report(*firstGoal);
          break;
        }
        layerBegin = layerEnd;
        if (layerBegin >= store->size() && bound && leftOut) {
          if (tried >= limits.maxDepth) {
            limitHit("limit exceeded: no solution within " + std::to_string(limits.maxDepth) + " slides");
            break;
          }
          tryOneMore();
          continue;
        }
        if (layerBegin >= store->size()) {
          result.status = SolveStatus::Unsolvable;
          result.states = store->size();
          result.peakBytes = store->bytes();
          break;
        }
        if (depth >= limits.maxDepth) {
          limitHit("limit exceeded: no solution within " + std::to_string(limits.maxDepth) + " slides");
          break;
        }
        layerEnd = store->size();
        layerStarts.push_back(layerEnd);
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
