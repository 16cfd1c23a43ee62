// Cost of the levels made on the device and of the next-slide hint:
//  - the day's puzzle per weekday (each weekday is one band and board size), over 100 dates of
//    that weekday, one core: median and worst;
//  - a level of every shipped pack on each of its board sizes, over 100 seeds whose targets climb
//    through the pack's band, one core: median and worst;
//  - the next-slide search from 1,000 boards reachable in play on the 8 x 8 levels (random legal
//    slides from each level's start), with the hint's own budget: median, worst, and how many
//    would pass the budget; and the longest share one frame gives those searches in slices;
//  - the longest frame of the real scenes (headless backend, wall clock) while the hint searches
//    on the level with the largest search, and while the week's largest day and a level past
//    extra3's end are made, each with the work on its thread and in slices of frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <chrono>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/model/LevelChoice.h"
#include "ui/making/DailyCard.h"
#include "ui/making/ChosenLevelWait.h"
#include "app/scenes/Scenes.h"
#include "core/GameManager.h"
#include "core/model/GeneratedLevels.h"
#include "core/rules/Calendar.h"
#include "core/rules/SlideRules.h"
#include "core/rules/TileCatalogueFlags.h"
#include "core/model/LevelNames.h"
#include "core/solver/DailyPuzzle.h"
#include "core/solver/EndlessLevels.h"
#include "core/solver/OptimumProof.h"
#include "core/solver/Worker.h"
#include "core/solver/LevelFiles.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "tutorial/NextSlideHint.h"
#include "platform/TextFile.h"
#include "platform/headless/HeadlessBackend.h"
#include "engine/transitions/SlideMaster.h"

namespace {

const std::string kAssets = PELLWAY_SOURCE_ASSETS;

const std::vector<TileFlags>& flags() {
  static const std::vector<TileFlags> f = loadTileCatalogue(kAssets + "/tiles.json").value().flags;
  return f;
}

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double medianOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_DailyPuzzleByWeekday(benchmark::State& state) {
  const int weekday = static_cast<int>(state.range(0));
  // The first date of that weekday on or after 2027-01-04 (a Monday).
  const long long first = daysSinceEpoch({2027, 1, 4}) + weekday;
  std::vector<double> ms;
  int failed = 0;
  for (auto _ : state) {
    ms.clear();
    failed = 0;
    for (int k = 0; k < 100; ++k) {
      const auto began = std::chrono::steady_clock::now();
      const auto made = generateDaily(dateFromDays(first + 7 * k), flags());
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
      if (!made) ++failed;
      benchmark::DoNotOptimize(made);
    }
  }
  const DailyPlan plan = dailyPlan(dateFromDays(first));
  state.SetLabel(plan.pack->name + " " + std::to_string(plan.request.size) + "x" + std::to_string(plan.request.size));
  state.counters["median_ms"] = medianOf(ms);
  state.counters["worst_ms"] = *std::max_element(ms.begin(), ms.end());
  state.counters["no_level"] = failed;
}
BENCHMARK(BM_DailyPuzzleByWeekday)->DenseRange(0, 6)->Iterations(1)->Unit(benchmark::kSecond);

void BM_GenerationByPackAndSize(benchmark::State& state) {
  const PackSettings& pack = shippedPacks()[static_cast<std::size_t>(state.range(0))];
  const int size = pack.sizes[static_cast<std::size_t>(state.range(1))];
  std::vector<double> ms;
  int failed = 0;
  for (auto _ : state) {
    ms.clear();
    failed = 0;
    for (int k = 0; k < 100; ++k) {
      // Targets climb through the band as a pack's levels do; the seed is the pack's and k's own.
      LevelRequest r;
      r.size = size;
      r.targetOptimum =
          pack.minOptimum + static_cast<int>(std::lround((pack.maxOptimum - pack.minOptimum) * (k / 99.0)));
      r.tolerance = r.targetOptimum > 6 ? 1 : 0;
      r.seed = 0xBE7C'0000ull + static_cast<std::uint64_t>(state.range(0)) * 1'000'003ull +
               static_cast<std::uint64_t>(size) * 10'007ull + static_cast<std::uint64_t>(k);
      r.needBooster = pack.boosters && k % 100 < static_cast<int>(pack.boosterShare * 100);
      const auto began = std::chrono::steady_clock::now();
      const auto made = generateLevel(pack, r, flags());
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
      if (!made) ++failed;
      benchmark::DoNotOptimize(made);
    }
  }
  state.SetLabel(pack.name + " " + std::to_string(size) + "x" + std::to_string(size));
  state.counters["median_ms"] = medianOf(ms);
  state.counters["worst_ms"] = *std::max_element(ms.begin(), ms.end());
  state.counters["no_level"] = failed;
}
BENCHMARK(BM_GenerationByPackAndSize)
    ->Apply([](benchmark::internal::Benchmark* b) {
      for (std::size_t p = 0; p < shippedPacks().size(); ++p) {
        std::vector<int> seen;
        for (std::size_t i = 0; i < shippedPacks()[p].sizes.size(); ++i) {
          const int size = shippedPacks()[p].sizes[i];
          if (std::find(seen.begin(), seen.end(), size) != seen.end()) continue;
          seen.push_back(size);
          b->Args({static_cast<long long>(p), static_cast<long long>(i)});
        }
      }
    })
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// A level on every board size the editor makes, 4 x 4 to 10 x 10, over 20 seeds whose targets
// climb through the band: each size by the rules of the largest pack that ships it (easy 4 x 4,
// medium 5 x 5, hard 6 x 6, extra2 7 x 7, extra3 8 x 8), and 9 x 9 and 10 x 10, which no pack
// ships, by extra3's. Besides the time: the made level's own proof (states, memory) and the
// largest memory any search of the making held; and the made level proved again as the editor and
// the hint prove a board, with the bound on the slides still needed.
const PackSettings& packForSize(int size) {
  static const std::vector<PackSettings> packs = [] {
    std::vector<PackSettings> p;
    for (int n = 4; n <= 10; ++n) {
      const char* name = n == 4 ? "easy" : n == 5 ? "medium" : n == 6 ? "hard" : n == 7 ? "extra2" : "extra3";
      PackSettings s = *findPack(name);
      s.sizes = {n};
      p.push_back(s);
    }
    return p;
  }();
  return packs[static_cast<std::size_t>(size - 4)];
}

void BM_MakingByBoardSize(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const PackSettings& pack = packForSize(size);
  std::vector<double> ms, states, proofMiB, boundStates, boundMiB;
  double peakMiB = 0;
  int failed = 0;
  for (auto _ : state) {
    ms.clear();
    states.clear();
    proofMiB.clear();
    boundStates.clear();
    boundMiB.clear();
    failed = 0;
    for (int k = 0; k < 20; ++k) {
      LevelRequest r;
      r.size = size;
      r.targetOptimum =
          pack.minOptimum + static_cast<int>(std::lround((pack.maxOptimum - pack.minOptimum) * (k / 19.0)));
      r.tolerance = r.targetOptimum > 6 ? 1 : 0;
      r.seed = 0x51'2E00'0000ull + static_cast<std::uint64_t>(size) * 10'007ull + static_cast<std::uint64_t>(k);
      r.needBooster = pack.boosters && k % 5 < static_cast<int>(pack.boosterShare * 5);
      const auto began = std::chrono::steady_clock::now();
      LevelGeneration making(pack, r, flags());
      while (!making.advance(std::numeric_limits<std::size_t>::max())) {}
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
      peakMiB = std::max(peakMiB, static_cast<double>(making.effort().peakBytes) / (1024.0 * 1024.0));
      if (const auto& made = making.result()) {
        states.push_back(static_cast<double>(made->solve.states));
        proofMiB.push_back(static_cast<double>(made->solve.peakBytes) / (1024.0 * 1024.0));
        // The same level proved as the editor and the hint prove a board, trusting the bound.
        SolverLimits bounded;
        bounded.lowerBound = true;
        const SolveResult again = solveLevel(made->level, flags(), bounded, &made->level.Solution);
        boundStates.push_back(static_cast<double>(again.states));
        boundMiB.push_back(static_cast<double>(again.peakBytes) / (1024.0 * 1024.0));
      } else {
        ++failed;
      }
    }
  }
  state.SetLabel(pack.name + " rules, " + std::to_string(size) + "x" + std::to_string(size));
  state.counters["median_ms"] = medianOf(ms);
  state.counters["worst_ms"] = *std::max_element(ms.begin(), ms.end());
  state.counters["proof_states_median"] = medianOf(states);
  state.counters["proof_states_max"] = states.empty() ? 0 : *std::max_element(states.begin(), states.end());
  state.counters["proof_MiB_max"] = proofMiB.empty() ? 0 : *std::max_element(proofMiB.begin(), proofMiB.end());
  state.counters["peak_MiB"] = peakMiB;
  state.counters["bound_states_max"] =
      boundStates.empty() ? 0 : *std::max_element(boundStates.begin(), boundStates.end());
  state.counters["bound_MiB_max"] = boundMiB.empty() ? 0 : *std::max_element(boundMiB.begin(), boundMiB.end());
  state.counters["no_level"] = failed;
}
BENCHMARK(BM_MakingByBoardSize)->DenseRange(4, 10)->Iterations(1)->Unit(benchmark::kSecond);

std::vector<LevelData> playedBoards() {
  std::vector<LevelData> levels;
  for (const std::string& file : packLevelPaths(kAssets, "extra3")) {
    auto text = plat::readTextFile(file);
    if (auto level = text ? levelDataFromJson(*text) : std::nullopt) levels.push_back(*level);
  }
  if (levels.empty()) return {};
  std::mt19937 rng(17);
  std::vector<LevelData> boards;
  for (int i = 0; i < 1000; ++i) {
    LevelData b = levels[static_cast<std::size_t>(i) % levels.size()];
    // Up to a dozen slides of a player feeling the board out.
    const int slides = static_cast<int>(rng() % 13);
    for (int s = 0; s < slides; ++s) {
      std::vector<std::pair<int, int>> options;
      forEachSlide(b.GridPos, b.LevelGrid, flags(), [&](int from, int to) { options.emplace_back(from, to); });
      if (options.empty()) break;
      const auto [from, to] = options[rng() % options.size()];
      applySlide(b.GridPos, b.LevelGrid, from / b.LevelGrid, from % b.LevelGrid, to / b.LevelGrid, to % b.LevelGrid);
    }
    boards.push_back(std::move(b));
  }
  return boards;
}

void BM_NextSlideFromPlayedBoards(benchmark::State& state) {
  const std::vector<LevelData> boards = playedBoards();
  if (boards.empty()) {
    state.SkipWithError("no 8 x 8 levels");
    return;
  }
  const SolverLimits limits = NextSlideHint{}.searchLimits();
  std::vector<double> ms;
  int overBudget = 0;
  for (auto _ : state) {
    ms.clear();
    overBudget = 0;
    for (const LevelData& b : boards) {
      const SolveResult r = solveLevel(b, flags(), limits, &b.Solution);
      ms.push_back(r.seconds * 1000);
      if (r.status == SolveStatus::LimitExceeded) ++overBudget;
    }
  }
  state.counters["median_ms"] = medianOf(ms);
  state.counters["worst_ms"] = *std::max_element(ms.begin(), ms.end());
  state.counters["over_budget"] = overBudget;
}
BENCHMARK(BM_NextSlideFromPlayedBoards)->Iterations(1)->Unit(benchmark::kSecond);

// The same searches as a build without threads runs them: one share per frame, each poll timed.
void BM_NextSlideLongestSliceFromPlayedBoards(benchmark::State& state) {
  const std::vector<LevelData> boards = playedBoards();
  if (boards.empty()) {
    state.SkipWithError("no 8 x 8 levels");
    return;
  }
  solver::forceSlices(true);
  const SolverLimits limits = NextSlideHint{}.searchLimits();
  double longest = 0;
  double longestCpu = 0;
  std::vector<double> polls;
  for (auto _ : state) {
    OptimumProof proof;
    for (const LevelData& b : boards) {
      proof.start(b, flags(), limits);
      for (bool done = false; !done;) {
        const auto began = std::chrono::steady_clock::now();
        const double cpuBegan = threadCpuMs();
        done = proof.take().has_value();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        longest = std::max(longest, ms);
        longestCpu = std::max(longestCpu, threadCpuMs() - cpuBegan);
        polls.push_back(ms);
      }
    }
  }
  solver::forceSlices(false);
  state.counters["longest_slice_ms"] = longest;
  // The same on the thread's own clock: time the machine gave other work is not the slice's.
  state.counters["longest_slice_cpu_ms"] = longestCpu;
  state.counters["frames"] = static_cast<double>(polls.size());
  state.counters["over_6ms"] =
      static_cast<double>(std::count_if(polls.begin(), polls.end(), [](double ms) { return ms > 6; }));
}
BENCHMARK(BM_NextSlideLongestSliceFromPlayedBoards)->Iterations(1)->Unit(benchmark::kSecond);

// The real scenes on the headless backend, each frame timed by the wall clock.
struct TimedGame {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("pellway-daily-bench-" + std::to_string(::getpid()));
  std::unique_ptr<plat::HeadlessBackend> backend;
  std::unique_ptr<eng::World> world;
  TimedGame(const std::string& scene, const std::string& pack, int level, int settleFrames = 200) {
    std::filesystem::create_directories(dir);
    plat::BackendConfig config;
    config.userDir = dir.string();
    backend = plat::makeHeadlessBackend(config);
    world = std::make_unique<eng::World>(backend->platform());
    registerAllScenes(*world);
    SlideMaster::slideInProgress = false;
    LevelChoice::selectPack(pack);
    LevelChoice::selectNumber(level);
    eng::Prefs::setInt("gdprfirst", 0);
    eng::Prefs::setInt("gdprconsent", 0);
    setStartSceneOverride(scene);
    world->loadSceneNow(world->sceneNameOf(0));
    for (int i = 0; i < settleFrames; ++i) world->runFrame();
  }
  ~TimedGame() {
    world.reset();
    backend.reset();
    setStartSceneOverride("");
    std::filesystem::remove_all(dir);
  }
  // Frames until done() holds; the longest one in ms, and how many were run. With lastLoadsAScene,
  // the frame that ends it is left out: it builds the next scene, which the start-up figures cover.
  template <class P>
  double longestFrameUntil(P done, int& frames, bool lastLoadsAScene = false) {
    double longest = 0;
    double previous = 0;
    frames = 0;
    for (int i = 0; i < 200000 && !done(); ++i, ++frames) {
      const auto began = std::chrono::steady_clock::now();
      world->runFrame();
      longest = std::max(longest, previous);
      previous = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return lastLoadsAScene ? longest : std::max(longest, previous);
  }
};

// range(0): 1 when the work goes in slices of frames, 0 when on its own thread.
void BM_LongestFrameWhileTheHintSearches(benchmark::State& state) {
  solver::forceSlices(state.range(0) != 0);
  double longest = 0;
  int frames = 0;
  for (auto _ : state) {
    TimedGame game("main", "extra3", 14);
    auto* hint = GameManager::instance ? GameManager::instance->gameObject().getComponent<NextSlideHint>() : nullptr;
    if (!hint) {
      state.SkipWithError("no hint on the puzzle scene");
      break;
    }
    hint->Pressed();
    longest = game.longestFrameUntil([&] { return !hint->Searching(); }, frames);
  }
  solver::forceSlices(false);
  state.SetLabel(state.range(0) ? "in slices" : "on a thread");
  state.counters["longest_frame_ms"] = longest;
  state.counters["frames"] = frames;
}
BENCHMARK(BM_LongestFrameWhileTheHintSearches)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// A made level opened after a restart is made behind the puzzle scene's waiting screen: the
// week's largest day (a Sunday's 7 x 7) and the first level past extra3's end (8 x 8).
void BM_LongestFrameWhileALevelIsMade(benchmark::State& state) {
  solver::forceSlices(state.range(1) != 0);
  const bool daily = state.range(0) == 0;
  const std::string pack = daily ? std::string(generated::kDailyPack) : generated::endlessPack("extra3");
  const int number = daily ? static_cast<int>(daysSinceEpoch({2027, 3, 7})) : 1;
  double longest = 0;
  int frames = 0;
  for (auto _ : state) {
    // The run holds one made level; another one in its place makes this one be made again.
    generated::put("bench", 1, LevelData{});
    TimedGame game("main", pack, number, 0);
    for (int i = 0; i < 100 && !eng::findObjectOfType<ChosenLevelWait>(); ++i) game.world->runFrame();
    if (!eng::findObjectOfType<ChosenLevelWait>()) {
      state.SkipWithError("no waiting screen");
      break;
    }
    longest = game.longestFrameUntil([&] { return eng::findObjectOfType<ChosenLevelWait>() == nullptr; }, frames, true);
  }
  solver::forceSlices(false);
  state.SetLabel(std::string(daily ? "Sunday's puzzle" : "past extra3's end") +
                 (state.range(1) ? ", in slices" : ", on a thread"));
  state.counters["longest_frame_ms"] = longest;
  state.counters["frames"] = frames;
}
BENCHMARK(BM_LongestFrameWhileALevelIsMade)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_LongestFrameWhileTheDailyIsMade(benchmark::State& state) {
  solver::forceSlices(state.range(0) != 0);
  double longest = 0;
  int frames = 0;
  for (auto _ : state) {
    TimedGame game("level_packs", "easy", 1);
    DailyCard* card = eng::findObjectOfType<DailyCard>();
    if (!card) {
      state.SkipWithError("no Daily card");
      break;
    }
    card->Pressed();
    longest = game.longestFrameUntil([&] { return !card->Making(); }, frames);
  }
  solver::forceSlices(false);
  state.SetLabel(state.range(0) ? "today's, in slices" : "today's, on a thread");
  state.counters["longest_frame_ms"] = longest;
  state.counters["frames"] = frames;
}
BENCHMARK(BM_LongestFrameWhileTheDailyIsMade)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
