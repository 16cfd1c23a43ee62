// The start-up step that moves stored results to the shipped pack order: the manifest read and the
// move of a store in which every level of every pack was won under the first release's numbers,
// the most a start can have to do.
#include <benchmark/benchmark.h>

#include <string>

#include "core/model/Constants.h"
#include "core/model/ProgressKeys.h"
#include "core/model/ResultsMove.h"
#include "core/rules/PackManifest.h"
#include "platform/FilePreferences.h"
#include "platform/TextFile.h"

namespace {

const std::string& manifestText() {
  static const std::string text = *plat::readTextFile(std::string(PELLWAY_SOURCE_ASSETS) + "/Levels/packs.json");
  return text;
}

void BM_ReadShippedManifest(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(parsePackManifest(manifestText()));
}
BENCHMARK(BM_ReadShippedManifest)->Unit(benchmark::kMicrosecond);

void BM_MoveEveryLevelWonFromTheFirstRelease(benchmark::State& state) {
  const PackManifest manifest = *parsePackManifest(manifestText());
  for (auto _ : state) {
    state.PauseTiming();
    plat::FilePreferences prefs("");  // in memory only
    for (const std::string& pack : Constants::Difficulty) {
      for (int n = 1; n <= 40; ++n) {
        prefs.setInt(progress::starKey(pack, n), 3);
        prefs.setInt(progress::unlockKey(pack, n), 1);
        prefs.setInt(progress::completedKey(pack, n), 1);
        prefs.setInt(progress::indexCompletedKey(progress::packIndex(pack), n), 1);
      }
      prefs.setInt(progress::highestWonKey(pack), 40);
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(progress::moveResultsToShippedOrder(prefs, manifest, Constants::Difficulty));
  }
}
BENCHMARK(BM_MoveEveryLevelWonFromTheFirstRelease)->Unit(benchmark::kMicrosecond);

}  // namespace
