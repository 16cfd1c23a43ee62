// Cost of the levels made on the device and of the next-slide hint:
//  - the day's puzzle per weekday (each weekday is one band and board size), over 100 dates of
//    that weekday, one core: median and worst;
//  - the next-slide search from 1,000 boards reachable in play on the 8 x 8 levels (random legal
//    slides from each level's start), with the hint's own budget: median, worst, and how many
//    would pass the budget;
//  - the longest frame of the real puzzle scene (headless backend, wall clock) while a hint's
//    search runs on the largest level, and of the pack screen while the day's puzzle is made.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/scenes/DailyCard.h"
#include "app/scenes/Scenes.h"
#include "core/GameManager.h"
#include "core/rules/Calendar.h"
#include "core/rules/SlideRules.h"
#include "core/rules/TileCatalogueFlags.h"
#include "core/model/LevelNames.h"
#include "core/solver/DailyPuzzle.h"
#include "core/solver/LevelFiles.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "input/tutorial/NextSlideHint.h"
#include "platform/TextFile.h"
#include "platform/headless/HeadlessBackend.h"
#include "ui/transitions/SlideMaster.h"

namespace {

const std::string kAssets = PELLWAY_SOURCE_ASSETS;

const std::vector<TileFlags>& flags() {
  static const std::vector<TileFlags> f = loadTileCatalogue(kAssets + "/tiles.json").value().flags;
  return f;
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

void BM_NextSlideFromPlayedBoards(benchmark::State& state) {
  std::vector<LevelData> levels;
  for (const std::string& file : packLevelPaths(kAssets, "extra3")) {
    auto text = plat::readTextFile(file);
    if (auto level = text ? levelDataFromJson(*text) : std::nullopt) levels.push_back(*level);
  }
  if (levels.empty()) {
    state.SkipWithError("no 8 x 8 levels");
    return;
  }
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
  SolverLimits limits;
  limits.maxStates = NextSlideHint{}.maxStates;
  limits.maxSeconds = std::numeric_limits<double>::infinity();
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

// The real scenes on the headless backend, each frame timed by the wall clock.
struct TimedGame {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("pellway-daily-bench-" + std::to_string(::getpid()));
  std::unique_ptr<plat::HeadlessBackend> backend;
  std::unique_ptr<eng::World> world;
  TimedGame(const std::string& scene, const std::string& pack, int level) {
    std::filesystem::create_directories(dir);
    plat::BackendConfig config;
    config.userDir = dir.string();
    backend = plat::makeHeadlessBackend(config);
    world = std::make_unique<eng::World>(backend->platform());
    registerAllScenes(*world);
    SlideMaster::slideInProgress = false;
    eng::Prefs::setString("SelectedDifficulty", pack);
    eng::Prefs::setInt("SelectedLevel", level);
    eng::Prefs::setInt("gdprfirst", 0);
    eng::Prefs::setInt("gdprconsent", 0);
    setStartSceneOverride(scene);
    world->loadSceneNow(world->sceneNameOf(0));
    for (int i = 0; i < 200; ++i) world->runFrame();
  }
  ~TimedGame() {
    world.reset();
    backend.reset();
    setStartSceneOverride("");
    std::filesystem::remove_all(dir);
  }
  // Frames until done() holds; the longest one in ms.
  template <class P>
  double longestFrameUntil(P done) {
    double longest = 0;
    for (int i = 0; i < 200000 && !done(); ++i) {
      const auto began = std::chrono::steady_clock::now();
      world->runFrame();
      longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return longest;
  }
};

void BM_LongestFrameWhileTheHintSearches(benchmark::State& state) {
  double longest = 0;
  for (auto _ : state) {
    TimedGame game("main", "extra3", 40);
    auto* hint = GameManager::instance ? GameManager::instance->gameObject().getComponent<NextSlideHint>() : nullptr;
    if (!hint) {
      state.SkipWithError("no hint on the puzzle scene");
      return;
    }
    hint->Pressed();
    longest = game.longestFrameUntil([&] { return !hint->Searching(); });
  }
  state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_LongestFrameWhileTheHintSearches)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LongestFrameWhileTheDailyIsMade(benchmark::State& state) {
  double longest = 0;
  for (auto _ : state) {
    TimedGame game("level_packs", "easy", 1);
    DailyCard* card = eng::findObjectOfType<DailyCard>();
    if (!card) {
      state.SkipWithError("no Daily card");
      return;
    }
    card->Pressed();
    longest = game.longestFrameUntil([&] { return !card->Making(); });
  }
  state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_LongestFrameWhileTheDailyIsMade)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
