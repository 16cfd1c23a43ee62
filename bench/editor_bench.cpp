// The editor's proof of the optimum: the solver run the editor starts when scramble mode is left,
// with the editor's own budget, on the shipped layouts that need the largest searches and on a
// designer's 10 x 10 layout; and the editor scene's frames while such a proof runs beside them
// (the longest frame must stay under 16 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/scenes/Scenes.h"
#include "core/model/LevelNames.h"
#include "core/rules/LevelData.h"
#include "core/rules/SlideRules.h"
#include "core/rules/TileCatalogueFlags.h"
#include "core/solver/LevelFiles.h"
#include "core/solver/Solver.h"
#include "editor/LevelEditor.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "platform/TextFile.h"
#include "platform/headless/HeadlessBackend.h"
#include "ui/OneTimeFadeIn.h"

namespace {

using Clock = std::chrono::steady_clock;
const std::string kAssets = PELLWAY_SOURCE_ASSETS;

const TileCatalogueFlags& catalogue() {
  static const TileCatalogueFlags c = loadTileCatalogue(kAssets + "/tiles.json").value();
  return c;
}

// The editor scene's budget (app/scenes/EditorScene.cpp).
SolverLimits editorLimits() {
  SolverLimits limits;
  limits.maxStates = 4'000'000;
  limits.maxMemoryBytes = std::size_t{512} << 20;
  limits.maxSeconds = 20;
  limits.lowerBound = true;
  return limits;
}

// The plain search, whose state counts the level check prints: which shipped level is the
// largest is judged by them.
SolverLimits plainLimits() {
  SolverLimits limits = editorLimits();
  limits.lowerBound = false;
  return limits;
}

struct Layout {
  std::string name;
  LevelData level;
};

// Per pack of the last three, the shipped level whose check stores the most states.
const std::vector<Layout>& largestShipped() {
  static const std::vector<Layout> layouts = [] {
    std::vector<Layout> out;
    for (const char* pack : {"extra", "extra2", "extra3"}) {
      const auto results = checkFiles(packLevelPaths(kAssets, pack), catalogue().flags, plainLimits(), 4);
      const auto largest = std::max_element(results.begin(), results.end(), [](const FileCheck& a, const FileCheck& b) {
        return a.check.result.states < b.check.result.states;
      });
      if (largest != results.end() && largest->level)
        out.push_back({std::filesystem::path(largest->file).stem().string(), *largest->level});
    }
    return out;
  }();
  return layouts;
}

// A designer's 10 x 10: the pipe falls down the left column and rolls along the bottom row to the
// finish; every other cell but two holds a movable decoy. It is then scrambled by random slides
// (never straight back) from fixed seeds, and the first scramble whose proved optimum reaches 14
// is kept: a level as hard as the hardest shipped ones, on the largest board the editor makes.
LevelData solvedTenByTen() {
  const auto& c = catalogue();
  const int n = 10;
  LevelData d(n);
  auto at = [&](int x, int y) -> int& { return d.GridPos[static_cast<std::size_t>(x * n + y)]; };
  std::mt19937 rng(20261224);
  const std::vector<int> decoys{c.idOf("PipeVertical"),   c.idOf("PipeHorizontal"),   c.idOf("CornerTopLeft"),
                                c.idOf("CornerTopRight"), c.idOf("CornerBottomLeft"), c.idOf("CornerBottomRight"),
                                c.idOf("Crate")};
  for (int& id : d.GridPos) id = decoys[rng() % decoys.size()];
  at(0, 9) = c.idOf("StartDown");
  for (int y = 1; y < 9; ++y) at(0, y) = c.idOf("PipeVertical");
  at(0, 0) = c.idOf("CornerTopRight");
  for (int x = 1; x < 9; ++x) at(x, 0) = c.idOf("PipeHorizontal");
  at(9, 0) = c.idOf("FinishLeft");
  // The holes sit next to the pipe, so the scramble takes it apart.
  at(1, 1) = 0;
  at(1, 6) = 0;
  d.Solution = solutionPairs(d.GridPos, tracePath(d.GridPos, n, 9, c.flags));
  return d;
}

const LevelData& tenByTen() {
  static const LevelData level = [] {
    const auto& c = catalogue();
    const int n = 10;
    LevelData best;
    int bestOptimum = -1;
    for (std::uint32_t seed = 1; seed <= 40 && bestOptimum < 14; ++seed) {
      LevelData d = solvedTenByTen();
      std::mt19937 rng(seed);
      int lastTo = -1;
      for (int k = 0; k < 40; ++k) {
        std::vector<std::pair<int, int>> slides;
        forEachSlide(d.GridPos, n, c.flags, [&](int from, int to) {
          if (from != lastTo) slides.emplace_back(from, to);
        });
        const auto [from, to] = slides[rng() % slides.size()];
        applySlide(d.GridPos, n, from / n, from % n, to / n, to % n);
        lastTo = to;
      }
      const SolveResult r = solveLevel(d, c.flags, plainLimits(), &d.Solution);
      if (r.status == SolveStatus::Solved && r.optimum > bestOptimum) {
        bestOptimum = r.optimum;
        best = d;
      }
    }
    return best;
  }();
  return level;
}

void report(benchmark::State& state, const SolveResult& r) {
  state.counters["optimum"] = r.optimum;
  state.counters["states"] = static_cast<double>(r.states);
  state.counters["MiB"] = static_cast<double>(r.peakBytes) / (1024.0 * 1024.0);
  state.counters["proved"] = r.status == SolveStatus::Solved ? 1 : 0;
}

void BM_ProveLayout(benchmark::State& state, const LevelData* level) {
  SolveResult r;
  for (auto _ : state) {
    r = solveLevel(*level, catalogue().flags, editorLimits(), &level->Solution);
    benchmark::DoNotOptimize(r.states);
  }
  report(state, r);
}

// The editor scene on the headless backend with a level file in its user folder, scramble mode
// entered and left so the proof starts, then every frame timed until the proof's result is applied.
void BM_EditorFramesWhileProving(benchmark::State& state, const LevelData* level) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pellway-editor-bench";
  double longestMs = 0, totalMs = 0, proofMs = 0;
  long frames = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    plat::BackendConfig config;
    config.width = 1080;
    config.height = 1920;
    config.userDir = dir.string();
    auto backend = plat::makeHeadlessBackend(config);
    {
      eng::World world(backend->platform());
      registerAllScenes(world);
      setStartSceneOverride("editor");
      eng::Prefs::setString("LastEditDifficulty", "extra3");
      eng::Prefs::setInt("LastEditedLevelextra3", 99);
      eng::Resources::writeDataFile(levelFileName("extra3", 99), toJson(*level));
      world.loadSceneNow(world.sceneNameOf(0));
      LevelEditor* editor = nullptr;
      for (int i = 0; i < 120 && !editor; ++i) {
        world.runFrame();
        editor = world.findObjectOfType<LevelEditor>();
      }
      for (int i = 0; i < 60; ++i) world.runFrame();
      if (!editor) {
        state.SkipWithError("no editor scene");
        break;
      }
      editor->toggleScramble();
      const auto began = Clock::now();
      editor->toggleScramble();
      frames = 0;
      longestMs = totalMs = 0;
      while (editor->proofState == LevelEditor::ProofState::Running) {
        const auto t0 = Clock::now();
        world.runFrame();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        longestMs = std::max(longestMs, ms);
        totalMs += ms;
        ++frames;
      }
      proofMs = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
      setStartSceneOverride("");
    }
  }
  std::filesystem::remove_all(dir);
  state.counters["longest_frame_ms"] = longestMs;
  state.counters["mean_frame_ms"] = frames > 0 ? totalMs / static_cast<double>(frames) : 0;
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["proof_ms"] = proofMs;
}

}  // namespace

// Named after the shipped levels it finds by solving them, so registered after the command line is
// read (bench/bench_main.cpp): --help and a mistake answer at once, not after the solving.
void registerBenchmarksLate() {
  for (const Layout& l : largestShipped())
    benchmark::RegisterBenchmark(("BM_ProveLayout/" + l.name).c_str(), BM_ProveLayout, &l.level)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  benchmark::RegisterBenchmark("BM_ProveLayout/designer_10x10", BM_ProveLayout, &tenByTen())
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
  if (!largestShipped().empty())
    benchmark::RegisterBenchmark(("BM_EditorFramesWhileProving/" + largestShipped().back().name).c_str(),
                                 BM_EditorFramesWhileProving, &largestShipped().back().level)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  benchmark::RegisterBenchmark("BM_EditorFramesWhileProving/designer_10x10", BM_EditorFramesWhileProving, &tenByTen())
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
}
