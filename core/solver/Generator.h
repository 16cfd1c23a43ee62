// Level generator: lays a gravity-valid pipe from a start cap to a finish cap, fills the rest of
// the board with fixed pieces, decoys and empty cells, scrambles it by legal slides and keeps it
// only when the solver proves an optimum inside the pack's band. Deterministic for a seed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/rules/LevelData.h"
#include "core/rules/PathRules.h"
#include "core/solver/Solver.h"

// How one pack's levels are made. Levels climb from the first to the last entry of each range as
// the level number grows.
struct PackSettings {
  std::string name;
  // Band of proven optimum move counts, first level to last.
  int minOptimum = 1;
  int maxOptimum = 6;
  // Board side per stretch of the pack: the pack's levels are split evenly over these sizes.
  std::vector<int> sizes;
  // Whether the pipe may climb (through booster tiles), and the share of levels that must.
  bool boosters = false;
  double boosterShare = 0.0;
  // This pack brings boosters: its first level is a short one whose answer slides a booster.
  bool introducesBoosters = false;
  // Share of the pipe's inner tiles that are fixed.
  double fixedPipeShare = 0.3;
  // Share of the cells off the pipe that hold a fixed stone; the rest are decoys or empty.
  double stoneShare = 0.3;
  // Empty cells on the board.
  int minEmpty = 1;
  int maxEmpty = 2;
  // Pipe length in tiles, start and finish included, as a share of the board's cell count.
  double minPathShare = 0.3;
  double maxPathShare = 0.5;
  // Largest search the pack's levels may need, so checking every level stays fast.
  std::size_t maxStates = 1'500'000;
};

// The six shipped packs in their order: easy, medium, hard, extra, extra2, extra3.
const std::vector<PackSettings>& shippedPacks();
const PackSettings* findPack(const std::string& name);

struct GeneratedLevel {
  LevelData level;
  SolveResult solve;
  bool hasBooster = false;
  // How hard it plays beyond its slides (core/solver/Difficulty.h); 0 when not measured.
  double difficulty = 0;
};

struct LevelRequest {
  int size = 4;
  int targetOptimum = 1;
  // Accept an optimum up to this far above the target (still inside the band).
  int tolerance = 0;
  bool needBooster = false;
  // The booster must be one of the tiles the solution slides (so the level teaches it).
  bool boosterMustMove = false;
  std::uint64_t seed = 0;
  int maxAttempts = 4000;
};

// The making of one level, step by step, holding its place between steps (the random stream, the
// attempt, the board being scrambled, the search that judges it), so a build without threads can
// spread it over frames. Made in many steps or in one go, the level is the same.
class LevelGeneration {
 public:
  // Copies the pack, the request and the flags: the caller's may go meanwhile.
  LevelGeneration(const PackSettings& pack, const LevelRequest& request, std::span<const TileFlags> flagsById);
  ~LevelGeneration();
  LevelGeneration(LevelGeneration&&) noexcept;
  LevelGeneration& operator=(LevelGeneration&&) noexcept;

  // One step: up to maxExpansions states of the running search, or one board laid or scrambled.
  // True once the making has ended (and on every later call), its level then in result().
  bool advance(std::size_t maxExpansions);
  // The level made; nothing while the making runs or when no attempt met the request.
  std::optional<GeneratedLevel>& result();

  // What the making has cost so far, for the benchmarks: boards laid, searches run, the states
  // they stored in all, and the largest memory one search held.
  struct Effort {
    int boards = 0;
    int searches = 0;
    std::size_t states = 0;
    std::size_t peakBytes = 0;
  };
  const Effort& effort() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// One level for the pack, or nothing when no attempt met the request: the making above in one go.
std::optional<GeneratedLevel> generateLevel(const PackSettings& pack, const LevelRequest& request,
                                            std::span<const TileFlags> flagsById);

// `count` levels numbered in the pack's climbing order (climbingOrder in core/solver/LevelOrder.h:
// board size, then the difficulty score, so within a board size the curve climbs as a player feels
// it; levels that measure the same keep their generation order); `jobs` levels are made at a time. Levels that could
// not be made are left out (the result is then shorter than count).
std::vector<GeneratedLevel> generatePack(const PackSettings& pack, std::uint64_t seed, int count,
                                         std::span<const TileFlags> flagsById, int jobs);
