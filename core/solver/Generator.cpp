// Level generation: pipe first, then the board around it, then a scramble, then proof by the solver.
// The scramble is a walk of legal slides from the solved layout that never revisits a layout; the
// solver, not the walk length, fixes the optimum, because slides can undo each other's effect and
// decoys can stand in for pipe pieces.
#include "core/solver/Generator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <thread>
#include <unordered_set>

#include "core/rules/SlideRules.h"
#include "core/solver/Difficulty.h"
#include "core/solver/LevelOrder.h"
#include "core/solver/Worker.h"

namespace {

enum Side { kTop = 0, kBottom = 1, kLeft = 2, kRight = 3 };
constexpr int kDx[4] = {0, 0, -1, 1};
constexpr int kDy[4] = {1, -1, 0, 0};
constexpr Side kOpposite[4] = {kBottom, kTop, kRight, kLeft};

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : engine_(seed) {}
  // Uniform in [0, n); written out rather than a standard distribution so every library gives
  // the same levels for a seed.
  int below(int n) { return n <= 1 ? 0 : static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
  double unit() { return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0); }
  bool chance(double p) { return unit() < p; }
  template <class T>
  void shuffle(std::vector<T>& v) {
    for (int i = static_cast<int>(v.size()) - 1; i > 0; --i)
      std::swap(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(below(i + 1))]);
  }

 private:
  std::mt19937_64 engine_;
};

std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
  std::uint64_t z = a + 0x9E3779B97F4A7C15ull * (b + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Finds catalogue ids by what the tiles are, so the generator does not depend on catalogue order.
class Palette {
 public:
  explicit Palette(std::span<const TileFlags> flags) : flags_(flags) {}

  // Tile with exactly these openings (bit per Side) and kind; -1 when the catalogue has none.
  int find(unsigned openings, bool movable, bool booster, bool start = false, bool finish = false) const {
    for (std::size_t id = 1; id < flags_.size(); ++id) {
      const TileFlags& f = flags_[id];
      const unsigned o = (f.top ? 1u << kTop : 0u) | (f.bottom ? 1u << kBottom : 0u) | (f.left ? 1u << kLeft : 0u) |
                         (f.right ? 1u << kRight : 0u);
      if (o == openings && f.movable == movable && f.isAccelero == booster && f.isStart == start &&
          f.isFinish == finish) {
        return static_cast<int>(id);
      }
    }
    return -1;
  }
  // Start caps are found by opening alone: the upward one is a booster by nature.
  int start(Side exit) const {
    for (bool booster : {false, true}) {
      if (int id = find(1u << exit, false, booster, true, false); id > 0) return id;
    }
    return -1;
  }
  int finish(Side entry) const { return find(1u << entry, false, false, false, true); }
  int stone() const { return find(0, false, false); }
  // Ordinary movable pipes with two openings, the decoys' stock.
  std::vector<int> decoys(bool withBoosters) const {
    std::vector<int> ids;
    for (std::size_t id = 1; id < flags_.size(); ++id) {
      const TileFlags& f = flags_[id];
      if (!f.movable || f.isStart || f.isFinish) continue;
      if (f.isAccelero && !withBoosters) continue;
      ids.push_back(static_cast<int>(id));
    }
    return ids;
  }

 private:
  std::span<const TileFlags> flags_;
};

struct PipeStep {
  int cell = 0;
  int entry = -1;  // side the ball comes in through; -1 at the start
  int exit = -1;   // side it leaves through; -1 at the finish
};

// Random self-avoiding walk of exactly `length` cells that the gravity walk can follow: it moves
// up only out of a booster (which the start cap is when it opens upward).
bool layPipe(Rng& rng, int n, int length, bool allowUp, bool needUp, std::vector<PipeStep>& pipe) {
  std::vector<char> used(static_cast<std::size_t>(n * n), 0);
  pipe.clear();
  int budget = 20000;
  bool climbed = false;
  // Depth-first with random order; the budget keeps a bad start from searching for ever.
  auto extend = [&](auto& self, int x, int y, int entry) -> bool {
    if (--budget < 0) return false;
    if (static_cast<int>(pipe.size()) == length) return !needUp || climbed;
    std::vector<int> sides = {kTop, kBottom, kLeft, kRight};
    rng.shuffle(sides);
    // Gravity pipes read best when they mostly fall: try downward first half the time.
    if (rng.chance(0.5)) std::stable_partition(sides.begin(), sides.end(), [](int s) { return s == kBottom; });
    for (int side : sides) {
      if (side == entry) continue;
      if (side == kTop && !allowUp) continue;
      const int nx = x + kDx[side];
      const int ny = y + kDy[side];
      if (nx < 0 || ny < 0 || nx >= n || ny >= n) continue;
      const int cell = nx * n + ny;
      if (used[static_cast<std::size_t>(cell)]) continue;
      pipe.back().exit = side;
      used[static_cast<std::size_t>(cell)] = 1;
      pipe.push_back({cell, kOpposite[side], -1});
      const bool wasClimbed = climbed;
      if (side == kTop && pipe.size() > 2) climbed = true;
      if (self(self, nx, ny, kOpposite[side])) return true;
      climbed = wasClimbed;
      pipe.pop_back();
      used[static_cast<std::size_t>(cell)] = 0;
      pipe.back().exit = -1;
    }
    return false;
  };
  const int x = rng.below(n);
  const int y = rng.below(n);
  used[static_cast<std::size_t>(x * n + y)] = 1;
  pipe.push_back({x * n + y, -1, -1});
  return extend(extend, x, y, -1);
}

struct Board {
  std::vector<int> grid;
  bool hasBooster = false;
};

std::optional<Board> buildBoard(Rng& rng, const PackSettings& pack, int n, bool needBooster, const Palette& palette,
                                std::span<const TileFlags> flags) {
  const int cells = n * n;
  const int minLen = std::max(3, static_cast<int>(std::lround(pack.minPathShare * cells)));
  const int maxLen = std::max(minLen, static_cast<int>(std::lround(pack.maxPathShare * cells)));
  const int length = minLen + rng.below(maxLen - minLen + 1);
  std::vector<PipeStep> pipe;
  if (!layPipe(rng, n, length, pack.boosters, needBooster, pipe)) return std::nullopt;

  Board board;
  board.grid.assign(static_cast<std::size_t>(cells), -1);
  for (std::size_t i = 0; i < pipe.size(); ++i) {
    const PipeStep& s = pipe[i];
    int id = -1;
    if (i == 0) {
      id = palette.start(static_cast<Side>(s.exit));
    } else if (i + 1 == pipe.size()) {
      id = palette.finish(static_cast<Side>(s.entry));
    } else {
      const bool booster = s.exit == kTop;
      const unsigned openings = (1u << s.entry) | (1u << s.exit);
      const bool fixed = rng.chance(pack.fixedPipeShare);
      id = palette.find(openings, !fixed, booster);
      if (id < 0) id = palette.find(openings, fixed, booster);
      board.hasBooster = board.hasBooster || booster;
    }
    if (id < 0) return std::nullopt;
    board.grid[static_cast<std::size_t>(s.cell)] = id;
  }

  std::vector<int> free;
  for (int c = 0; c < cells; ++c) {
    if (board.grid[static_cast<std::size_t>(c)] < 0) free.push_back(c);
  }
  rng.shuffle(free);
  const int empties =
      std::min<int>(static_cast<int>(free.size()), pack.minEmpty + rng.below(pack.maxEmpty - pack.minEmpty + 1));
  if (empties < 1) return std::nullopt;
  // Booster decoys only where boosters are known, and rarely: they are the pack's special piece.
  const std::vector<int> plain = palette.decoys(false);
  const std::vector<int> withBoosters = palette.decoys(pack.boosters);
  const int stone = palette.stone();
  for (std::size_t i = 0; i < free.size(); ++i) {
    int& slot = board.grid[static_cast<std::size_t>(free[i])];
    if (static_cast<int>(i) < empties) {
      slot = 0;
    } else if (stone > 0 && rng.chance(pack.stoneShare)) {
      slot = stone;
    } else {
      const auto& stock = (pack.boosters && rng.chance(0.15)) ? withBoosters : plain;
      slot = stock[static_cast<std::size_t>(rng.below(static_cast<int>(stock.size())))];
    }
  }
  // The solved layout must trace complete, or the pipe was laid against the rules.
  int startCell = pipe.front().cell;
  if (!tracePath(board.grid, n, startCell, flags).complete) return std::nullopt;
  return board;
}

std::uint64_t gridHash(const std::vector<int>& g) {
  std::uint64_t h = 1469598103934665603ull;
  for (int v : g) h = (h ^ static_cast<std::uint64_t>(v + 1)) * 1099511628211ull;
  return h;
}

// One slide of a random movable tile into a random empty neighbour, never back to a layout seen.
bool scrambleStep(Rng& rng, int n, std::vector<int>& grid, std::span<const TileFlags> flags,
                  std::unordered_set<std::uint64_t>& seen) {
  std::vector<std::pair<int, int>> options;
  forEachSlide(grid, n, flags, [&options](int from, int to) { options.emplace_back(from, to); });
  rng.shuffle(options);
  for (auto [from, to] : options) {
    applySlide(grid, n, from / n, from % n, to / n, to % n);
    if (seen.insert(gridHash(grid)).second) return true;
    applySlide(grid, n, to / n, to % n, from / n, from % n);  // seen before: take it back
  }
  return false;
}

bool boosterMoves(const LevelData& level, const SolveResult& solve, std::span<const TileFlags> flags) {
  std::vector<int> grid = level.GridPos;
  const int n = level.LevelGrid;
  for (const SolveMove& m : solve.moves) {
    const int id = grid[static_cast<std::size_t>(m.fromX * n + m.fromY)];
    if (flags[static_cast<std::size_t>(id)].isAccelero) return true;
    applySlide(grid, n, m.fromX, m.fromY, m.toX, m.toY);
  }
  return false;
}

bool pathHasBooster(const std::vector<int>& solution, std::span<const TileFlags> flags) {
  for (std::size_t i = 1; i < solution.size(); i += 2) {
    const TileFlags& f = flags[static_cast<std::size_t>(solution[i])];
    if (f.isAccelero && !f.isStart) return true;
  }
  return false;
}

}  // namespace

const std::vector<PackSettings>& shippedPacks() {
  // Bands overlap: each pack opens a little below where the last one ended, so a new board size or
  // rule is met on an easier puzzle first; boards grow from 4 x 4 to 8 x 8. Boosters arrive in "medium", whose first level is a short one about them.
  static const std::vector<PackSettings> packs = [] {
    std::vector<PackSettings> p(6);
    p[0] = {.name = "easy",
            .minOptimum = 1,
            .maxOptimum = 6,
            .sizes = {4, 4, 5},
            .boosters = false,
            .boosterShare = 0.0,
            .fixedPipeShare = 0.35,
            .stoneShare = 0.3,
            .minEmpty = 1,
            .maxEmpty = 2,
            .minPathShare = 0.3,
            .maxPathShare = 0.45,
            .maxStates = 300'000};
    p[1] = {.name = "medium",
            .minOptimum = 3,
            .maxOptimum = 10,
            .sizes = {5},
            .boosters = true,
            .boosterShare = 0.8,
            .introducesBoosters = true,
            .fixedPipeShare = 0.3,
            .stoneShare = 0.3,
            .minEmpty = 1,
            .maxEmpty = 2,
            .minPathShare = 0.3,
            .maxPathShare = 0.45,
            .maxStates = 600'000};
    p[2] = {.name = "hard",
            .minOptimum = 8,
            .maxOptimum = 14,
            .sizes = {6},
            .boosters = true,
            .boosterShare = 0.6,
            .fixedPipeShare = 0.35,
            .stoneShare = 0.35,
            .minEmpty = 1,
            .maxEmpty = 2,
            .minPathShare = 0.3,
            .maxPathShare = 0.45,
            .maxStates = 500'000};
    p[3] = {.name = "extra",
            .minOptimum = 10,
            .maxOptimum = 17,
            .sizes = {6, 7},
            .boosters = true,
            .boosterShare = 0.6,
            .fixedPipeShare = 0.4,
            .stoneShare = 0.4,
            .minEmpty = 1,
            .maxEmpty = 2,
            .minPathShare = 0.3,
            .maxPathShare = 0.45,
            .maxStates = 600'000};
    p[4] = {.name = "extra2",
            .minOptimum = 13,
            .maxOptimum = 20,
            .sizes = {7},
            .boosters = true,
            .boosterShare = 0.6,
            .fixedPipeShare = 0.45,
            .stoneShare = 0.45,
            .minEmpty = 1,
            .maxEmpty = 2,
            .minPathShare = 0.3,
            .maxPathShare = 0.45,
            .maxStates = 700'000};
    p[5] = {.name = "extra3",
            .minOptimum = 15,
            .maxOptimum = 24,
            .sizes = {8},
            .boosters = true,
            .boosterShare = 0.6,
            .fixedPipeShare = 0.5,
            .stoneShare = 0.5,
            .minEmpty = 1,
            .maxEmpty = 2,
            .minPathShare = 0.3,
            .maxPathShare = 0.45,
            .maxStates = 800'000};
    return p;
  }();
  return packs;
}

const PackSettings* findPack(const std::string& name) {
  for (const PackSettings& p : shippedPacks()) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// The making's place between steps: the attempt, the board being scrambled, the search of it.
struct LevelGeneration::Impl {
  enum class Phase { NewBoard, Scramble, Search, Ended };

  PackSettings pack;
  LevelRequest request;
  std::vector<TileFlags> flags;
  Rng rng;
  Palette palette;
  SolverLimits limits;
  int lo = 1;
  int hi = 1;
  Phase phase = Phase::NewBoard;
  int attempt = 0;
  std::vector<int> grid;
  std::unordered_set<std::uint64_t> seen;
  int slides = 0;
  // The proved optimum of the board last searched and found short of the band; -1 before one.
  int provedBelow = -1;
  int maxSlides = 0;
  LevelData level;
  std::optional<SolveSearch> search;
  std::optional<GeneratedLevel> made;
  Effort effort;

  Impl(const PackSettings& packIn, const LevelRequest& requestIn, std::span<const TileFlags> flagsById)
      : pack(packIn), request(requestIn), flags(flagsById.begin(), flagsById.end()), rng(request.seed), palette(flags) {
    limits.maxStates = pack.maxStates;
    // Only the state bound, never the clock, may reject a level: a seed must give the same pack on
    // any machine.
    limits.maxSeconds = 1e9;
    // Overshooting a little is accepted, undershooting never: the walk passes the low counts first,
    // and accepting them would pull every level toward the bottom of its band.
    lo = std::max(1, request.targetOptimum);
    hi = std::min(request.targetOptimum + request.tolerance, std::max(request.targetOptimum, pack.maxOptimum));
    // A board with no answer within the band is thrown away however much deeper its answer lies,
    // so its search stops there: the same boards are kept, found with less searching.
    limits.maxDepth = hi;
  }

  void newBoard() {
    if (attempt >= request.maxAttempts) {
      phase = Phase::Ended;
      return;
    }
    ++attempt;
    ++effort.boards;
    auto board = buildBoard(rng, pack, request.size, request.needBooster, palette, flags);
    if (!board) return;
    grid = board->grid;
    seen = {gridHash(grid)};
    slides = 0;
    provedBelow = -1;
    maxSlides = 4 * request.targetOptimum + 12;
    level = LevelData(request.size);
    phase = Phase::Scramble;
  }

  void scramble() {
    // Walk at least as far as the target before paying for a search. After a search proved the
    // board too near solved, each slide brings it at most one nearer the band (a slide undoes a
    // slide), so no board is searched before it could have reached the band: those searches could
    // only have said "too near" again, and they were almost all of a making's work.
    int want = std::max(1, slides < request.targetOptimum ? request.targetOptimum - slides : 1);
    if (provedBelow >= 0) want = std::max(1, lo - provedBelow);
    for (int i = 0; i < want; ++i) {
      const bool failed = !scrambleStep(rng, request.size, grid, flags, seen);
      ++slides;
      if (failed || slides > maxSlides) {
        phase = Phase::NewBoard;
        return;
      }
    }
    level.GridPos = grid;
    search.emplace(level, flags, limits);
    ++effort.searches;
    phase = Phase::Search;
  }

  void judge(SolveResult solve) {
    phase = Phase::NewBoard;
    if (solve.status != SolveStatus::Solved || solve.optimum > hi) return;
    if (solve.optimum < lo) {
      provedBelow = solve.optimum;
      phase = Phase::Scramble;
      return;
    }
    level.optimumMoves = solve.optimum;
    level.Solution = solve.solution;
    if (request.needBooster && !pathHasBooster(level.Solution, flags)) return;
    if (request.boosterMustMove && !boosterMoves(level, solve, flags)) return;
    made.emplace();
    made->level = level;
    made->hasBooster = pathHasBooster(level.Solution, flags);
    made->solve = std::move(solve);
    phase = Phase::Ended;
  }

  bool advance(std::size_t maxExpansions) {
    switch (phase) {
      case Phase::NewBoard:
        newBoard();
        break;
      case Phase::Scramble:
        scramble();
        break;
      case Phase::Search: {
        if (!search->advance(maxExpansions) || !search->shed(solver::SteppedJob::kShedBytes)) return false;
        SolveResult solve = std::move(search->result());
        search.reset();
        effort.states += solve.states;
        effort.peakBytes = std::max(effort.peakBytes, solve.peakBytes);
        judge(std::move(solve));
        break;
      }
      case Phase::Ended:
        break;
    }
    return phase == Phase::Ended;
  }
};

LevelGeneration::LevelGeneration(const PackSettings& pack, const LevelRequest& request,
                                 std::span<const TileFlags> flagsById)
    : impl_(std::make_unique<Impl>(pack, request, flagsById)) {}
LevelGeneration::~LevelGeneration() = default;
LevelGeneration::LevelGeneration(LevelGeneration&&) noexcept = default;
LevelGeneration& LevelGeneration::operator=(LevelGeneration&&) noexcept = default;
bool LevelGeneration::advance(std::size_t maxExpansions) { return impl_->advance(maxExpansions); }
std::optional<GeneratedLevel>& LevelGeneration::result() { return impl_->made; }
const LevelGeneration::Effort& LevelGeneration::effort() const { return impl_->effort; }

std::optional<GeneratedLevel> generateLevel(const PackSettings& pack, const LevelRequest& request,
                                            std::span<const TileFlags> flagsById) {
  LevelGeneration making(pack, request, flagsById);
  while (!making.advance(std::numeric_limits<std::size_t>::max())) {}
  return std::move(making.result());
}

std::vector<GeneratedLevel> generatePack(const PackSettings& pack, std::uint64_t seed, int count,
                                         std::span<const TileFlags> flagsById, int jobs) {
  std::vector<std::optional<GeneratedLevel>> made(static_cast<std::size_t>(std::max(0, count)));
  std::atomic<int> next{0};
  auto work = [&] {
    for (int i = next++; i < count; i = next++) {
      LevelRequest r;
      const double progress = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
      r.size = pack.sizes[std::min(pack.sizes.size() - 1,
                                   static_cast<std::size_t>(progress * static_cast<double>(pack.sizes.size())))];
      // The first level opens the pack at the bottom of its band; the others climb from one above.
      if (i == 0 || count == 1 || pack.maxOptimum <= pack.minOptimum) {
        r.targetOptimum = pack.minOptimum;
      } else {
        const double rest = count > 2 ? static_cast<double>(i - 1) / (count - 2) : 1.0;
        r.targetOptimum =
            pack.minOptimum + 1 + static_cast<int>(std::lround(rest * (pack.maxOptimum - pack.minOptimum - 1)));
      }
      r.tolerance = r.targetOptimum > 6 ? 1 : 0;
      r.seed = mix(seed, static_cast<std::uint64_t>(i));
      Rng pick(mix(r.seed, 7));
      r.needBooster = pack.boosters && (i == 0 || pick.chance(pack.boosterShare));
      // The pack that brings boosters opens with a short level whose answer slides one.
      r.boosterMustMove = pack.introducesBoosters && i == 0;
      made[static_cast<std::size_t>(i)] = generateLevel(pack, r, flagsById);
      if (auto& m = made[static_cast<std::size_t>(i)]) {
        SolverLimits limits;
        limits.maxStates = pack.maxStates;
        limits.maxSeconds = 1e9;
        if (auto d = measureDifficulty(m->level, flagsById, limits)) m->difficulty = d->score;
      }
    }
  };
  const int threads = std::max(1, std::min(jobs, count));
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();

  std::vector<GeneratedLevel> levels;
  for (auto& m : made) {
    if (m) levels.push_back(std::move(*m));
  }
  // The renumbering tool orders shipped packs through the same call, so a pack made here and a
  // pack renumbered there agree.
  std::vector<LevelOrderKey> keys;
  for (const GeneratedLevel& g : levels) keys.push_back({g.level.LevelGrid, g.difficulty, g.level.optimumMoves});
  std::vector<GeneratedLevel> numbered;
  for (std::size_t i : climbingOrder(keys)) numbered.push_back(std::move(levels[i]));
  return numbered;
}
