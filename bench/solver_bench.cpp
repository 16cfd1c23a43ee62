// Cost of the level checks: all shipped levels as `pellway-solve --check` runs them (two worker
// threads, the CI machine's cores), and the search speed on the level that needs the most states.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "core/rules/TileCatalogueFlags.h"
#include "core/solver/Generator.h"
#include "core/model/LevelNames.h"
#include "core/solver/LevelFiles.h"
#include "platform/TextFile.h"

namespace {

const std::string kAssets = PELLWAY_SOURCE_ASSETS;

const TileCatalogueFlags& catalogue() {
  // Loaded on the first call and shared by both benchmarks; value() throws if the catalogue could
  // not be loaded.
  static const TileCatalogueFlags c = loadTileCatalogue(kAssets + "/tiles.json").value();
  return c;
}

std::vector<std::string> allLevels() {
  std::vector<std::string> files;
  for (const PackSettings& pack : shippedPacks()) {
    const auto p = packLevelPaths(kAssets, pack.name);
    files.insert(files.end(), p.begin(), p.end());
  }
  return files;
}

double peakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux reports ru_maxrss in KiB, so 1024 gives MiB. The figure is the high mark of the whole
  // process, including whatever ran before this call.
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_CheckAllShippedLevels(benchmark::State& state) {
  const auto files = allLevels();
  const int jobs = 2;
  SolverLimits limits;
  // Searches run side by side, one per worker, so each gets half of the default memory limit and
  // the two together stay within it.
  limits.maxMemoryBytes /= jobs;
  std::size_t failures = 0;
  std::size_t states = 0;
  std::size_t largestSearchBytes = 0;
  for (auto _ : state) {
    const auto results = checkFiles(files, catalogue().flags, limits, jobs);
    // Starting again from zero makes both counters describe one pass over the levels, while
    // largestSearchBytes keeps its maximum across passes.
    failures = 0;
    states = 0;
    for (const FileCheck& r : results) {
      failures += r.check.ok ? 0 : 1;
      states += r.check.result.states;
      largestSearchBytes = std::max(largestSearchBytes, r.check.result.peakBytes);
    }
    benchmark::DoNotOptimize(results.data());
  }
  if (failures != 0) state.SkipWithError("some shipped levels fail the check");
  state.counters["levels"] = static_cast<double>(files.size());
  state.counters["states"] = static_cast<double>(states);
  state.counters["largest_search_MiB"] = static_cast<double>(largestSearchBytes) / (1 << 20);
  state.counters["peak_resident_MiB"] = peakResidentMiB();
}
// The searches run on worker threads, so wall time is what counts; the main thread's CPU time
// would miss them.
BENCHMARK(BM_CheckAllShippedLevels)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

// The level with the largest search, found once.
const std::string& hardestLevel() {
  static const std::string file = [] {
    const auto files = allLevels();
    const auto results = checkFiles(files, catalogue().flags, {}, 2, false);
    std::size_t best = 0;
    for (std::size_t i = 1; i < results.size(); ++i) {
      // The index found in results is used in files, so both must be in the same order. On a tie
      // the earlier level stays.
      if (results[i].check.result.states > results[best].check.result.states) best = i;
    }
    return files[best];
  }();
  return file;
}

void BM_SolveHardestLevel(benchmark::State& state) {
  // Calling hardestLevel() here, ahead of the loop, keeps its search through all levels out of the
  // measured time.
  const auto level = levelDataFromJson(plat::readTextFile(hardestLevel()).value_or(""));
  if (!level) {
    state.SkipWithError("hardest level not readable");
    return;
  }
  std::size_t states = 0;
  for (auto _ : state) {
    const SolveResult r = solveLevel(*level, catalogue().flags);
    states += r.states;
    benchmark::DoNotOptimize(r.optimum);
  }
  state.SetLabel(hardestLevel().substr(hardestLevel().rfind('/') + 1));
  state.counters["states_per_second"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
  // states sums over all iterations, as the rate needs, so it is divided back here: three solves
  // of 1000 states add up to 3000 and report 1000.
  state.counters["states"] = static_cast<double>(states) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SolveHardestLevel)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
