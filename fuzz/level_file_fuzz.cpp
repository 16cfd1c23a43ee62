// A level file as the game, the editor and pellway-solve read it: the whole-file check, then the
// path walk and a small bounded search on whatever it lets through. Anything the check accepts must
// be safe for both, and must read back the same after it is written out again.
#include <cstdint>
#include <string>

#include "core/rules/LevelData.h"
#include "core/rules/TileCatalogueFlags.h"
#include "core/solver/Solver.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TileCatalogueFlags catalogue =
      loadTileCatalogue(std::string(PELLWAY_SOURCE_ASSETS) + "/tiles.json").value_or(TileCatalogueFlags{});
  FUZZ_CHECK(!catalogue.flags.empty());
  const std::string text(reinterpret_cast<const char*>(data), size);
  const LevelFileRead read = readLevelFile(text, catalogue.flags);
  FUZZ_CHECK(read.level.has_value() == read.problem.empty());
  if (!read.level) return 0;
  const LevelData& level = *read.level;
  const int n = level.LevelGrid;
  FUZZ_CHECK(n >= kMinLevelSide && n <= kMaxLevelSide);
  FUZZ_CHECK(level.GridPos.size() == static_cast<std::size_t>(n * n));

  const LevelFileRead again = readLevelFile(toJson(level), catalogue.flags);
  FUZZ_CHECK(again.level && again.level->GridPos == level.GridPos && again.level->Solution == level.Solution &&
             again.level->optimumMoves == level.optimumMoves);

  for (int cell = 0; cell < n * n; ++cell) {
    const int id = level.GridPos[static_cast<std::size_t>(cell)];
    if (id <= 0 || !catalogue.flags[static_cast<std::size_t>(id)].isStart) continue;
    const TracedPath path = tracePath(level.GridPos, n, cell, catalogue.flags);
    FUZZ_CHECK(path.cells.size() <= static_cast<std::size_t>(n * n));
    for (int c : path.cells) FUZZ_CHECK(c >= 0 && c < n * n);
  }

  SolverLimits limits;
  limits.maxStates = 3000;
  limits.maxSeconds = 2.0;
  limits.maxMemoryBytes = std::size_t{64} << 20;
  const SolveResult r = solveLevel(level, catalogue.flags, limits, &level.Solution);
  if (r.status == SolveStatus::Solved) {
    FUZZ_CHECK(r.optimum == static_cast<int>(r.moves.size()));
    const std::vector<int> end = applyMoves(level.GridPos, n, r.moves, catalogue.flags);
    FUZZ_CHECK(end.size() == level.GridPos.size());
  }
  return 0;
}
