// The puzzle's hot paths on the largest board the editor makes (10 x 10), in the real "main" scene
// with the real catalogue and sprites: tracing a pipe through all 100 cells and joining its curves,
// and whole frames while a tile slides and while the ball rolls. Frames are drawn through the
// in-memory renderer, so the game's and the engine's own cost is measured, not a rasteriser's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>

#include "core/model/LevelChoice.h"
#include "app/scenes/Scenes.h"
#include "core/GameManager.h"
#include "core/model/LevelNames.h"
#include "core/rules/LevelData.h"
#include "core/rules/PathRules.h"
#include "core/rules/TileCatalogueFlags.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/engine_fakes.h"

namespace fs = std::filesystem;

namespace {

constexpr int kN = 10;

// Catalogue ids (assets/tiles.json order).
enum Id : int {
  kEmpty = 0,
  kHorizontal = 2,
  kCornerTopLeft = 3,
  kCornerTopRight = 4,
  kCornerBottomLeft = 5,
  kCornerBottomRight = 6,
  kStartRight = 9,
  kFinishRight = 14,
};

// A serpentine that only ever falls or rolls: right along the top row, down, left along the next,
// down, and so on to the finish at the lower left, through every one of the 100 cells.
// withGap leaves cell (1, 0) empty, so the tile at (2, 0) can slide to and fro there.
LevelData serpentine(bool withGap) {
  LevelData d(kN);
  for (int y = kN - 1; y >= 0; --y) {
    const bool rightward = (kN - 1 - y) % 2 == 0;
    for (int x = 0; x < kN; ++x) {
      int id = kHorizontal;
      if (rightward) {
        if (x == kN - 1)
          id = kCornerBottomLeft;
        else if (x == 0)
          id = y == kN - 1 ? kStartRight : kCornerTopRight;
      } else {
        if (x == kN - 1)
          id = kCornerTopLeft;
        else if (x == 0)
          id = y == 0 ? kFinishRight : kCornerBottomRight;
      }
      d.GridPos[static_cast<std::size_t>(x * kN + y)] = id;
    }
  }
  if (withGap) d.GridPos[static_cast<std::size_t>(1 * kN + 0)] = kEmpty;
  d.optimumMoves = 1;
  return d;
}

// The shipped assets with one extra pack, "bench", holding the given level as its level 1.
class BenchAssets {
 public:
  explicit BenchAssets(const LevelData& level) {
    static int counter = 0;
    root_ = fs::temp_directory_path() /
            ("pellway-puzzle-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(root_);
    fs::create_directories(root_ / "assets" / "Levels" / "bench");
    fs::create_directories(root_ / "user");
    const fs::path shipped = PELLWAY_SOURCE_ASSETS;
    // Copies, not links: the resource loader refuses files that resolve outside its folder.
    for (const auto& entry : fs::directory_iterator(shipped))
      if (entry.path().filename() != "Levels")
        fs::copy(entry.path(), root_ / "assets" / entry.path().filename(), fs::copy_options::recursive);
    std::ofstream(root_ / "assets" / "Levels" / "bench" / levelFileName("bench", 1)) << toJson(level);
  }
  ~BenchAssets() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  BenchAssets(const BenchAssets&) = delete;
  BenchAssets& operator=(const BenchAssets&) = delete;
  std::string data() const { return (root_ / "assets").string(); }
  std::string user() const { return (root_ / "user").string(); }

 private:
  fs::path root_;
};

// The puzzle scene on the headless backend, with its renderer and fonts swapped for in-memory ones.
class Board {
 public:
  explicit Board(const LevelData& level) : assets_(level), fonts_(renderer_) {
    plat::EngineLog::setEcho(false);
    plat::BackendConfig config;
    config.width = renderer_.w = 1080;
    config.height = renderer_.h = 1920;
    config.dataDir = assets_.data();
    config.userDir = assets_.user();
    config.language = "English";
    backend_ = plat::makeHeadlessBackend(config);
    platform_ = backend_->platform();
    platform_.renderer = &renderer_;
    platform_.fonts = &fonts_;
    world_ = std::make_unique<eng::World>(platform_);
    registerAllScenes(*world_);
    // Only the puzzle's own run-long managers, as the start-up scene makes them, then the board.
    world_->registerScene("bench_boot", 100, [] { createCoreManagers(); });
    world_->loadSceneNow("bench_boot");
    world_->runFrame();
    LevelChoice::selectPack("bench");
    LevelChoice::selectNumber(1);
    world_->loadSceneNow("main");
    world_->runFrame();
    for (int i = 0; i < 400 && GameManager::instance && GameManager::instance->levelBeginAnim; ++i) world_->runFrame();
  }
  ~Board() {
    world_.reset();
    backend_.reset();
  }
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  // Null when the board did not come up, or its opening wave never ended.
  GameManager* gm() const {
    GameManager* g = GameManager::instance;
    return g && !g->levelBeginAnim && g->GridSize == kN ? g : nullptr;
  }
  eng::World& world() { return *world_; }

 private:
  BenchAssets assets_;
  fake::Renderer renderer_;
  fake::Fonts fonts_;
  std::unique_ptr<plat::HeadlessBackend> backend_;
  plat::Platform platform_;
  std::unique_ptr<eng::World> world_;
};

// Trace of the 100-cell pipe and the ball's motion path joined from its 100 curves: what happens
// when the slide that closes the pipe arrives.
void BM_TraceAndMotionPath10x10(benchmark::State& state) {
  Board board(serpentine(false));
  GameManager* gm = board.gm();
  if (!gm) {
    state.SkipWithError("the 10 x 10 board did not come up");
    return;
  }
  // The board itself, by the gravity rules alone: one complete walk through every cell.
  const LevelData level = serpentine(false);
  const auto catalogue = loadTileCatalogue(std::string(PELLWAY_SOURCE_ASSETS) + "/tiles.json");
  if (!catalogue) {
    state.SkipWithError("no tile catalogue");
    return;
  }
  const TracedPath traced = tracePath(level.GridPos, kN, (kN - 1), catalogue->flags);
  if (!traced.complete || traced.cells.size() != 100) {
    state.SkipWithError(("the serpentine is not one 100-cell pipe: " + std::to_string(traced.cells.size())).c_str());
    return;
  }
  gm->UpdatePath();
  if (!gm->ballRun.ballAnim || gm->ballRun.tilesSplines.size() != 100) {
    state.SkipWithError(
        ("the pipe does not run through all 100 cells: " + std::to_string(gm->ballRun.tilesSplines.size())).c_str());
    return;
  }
  const std::size_t positions = static_cast<std::size_t>(gm->ballRun.ballPath.GetSize());
  for (auto _ : state) {
    gm->UpdatePath();
    benchmark::DoNotOptimize(gm->ballRun.ballPath.PathData.data());
  }
  if (gm->ballRun.tilesSplines.size() != 100 || static_cast<std::size_t>(gm->ballRun.ballPath.GetSize()) != positions)
    state.SkipWithError("the traced path changed between runs");
  state.counters["cells"] = static_cast<double>(gm->ballRun.tilesSplines.size());
  state.counters["ball_positions"] = static_cast<double>(positions);
}
BENCHMARK(BM_TraceAndMotionPath10x10)->Unit(benchmark::kMicrosecond);

// Whole frames while the tile at (2, 0) slides to and fro into the gap at (1, 0): the slide
// animation most frames, and on every arrival the grid update, a trace through 98 cells, undo
// record and counters.
void BM_FrameWhileSliding10x10(benchmark::State& state) {
  Board board(serpentine(true));
  GameManager* gm = board.gm();
  if (!gm || gm->TilesGrid.at(1, 0) != nullptr || gm->TilesGrid.at(2, 0) == nullptr) {
    state.SkipWithError("the 10 x 10 board with a gap did not come up");
    return;
  }
  eng::GameObject* slider = gm->TilesGrid.at(2, 0);
  const eng::Vec3 cellA{2, 0, 0}, cellB{1, 0, 0};
  const long long movesBefore = gm->movesCount;
  long long slides = 0;
  for (auto _ : state) {
    if (!gm->slide.tileAnim && !gm->slide.movetileDelay) {
      const bool atA = gm->TilesGrid.at(2, 0) == slider;
      gm->FakeMove(gm->tilesHolder->localToWorld(atA ? cellA : cellB), atA ? cellB : cellA);
      ++slides;
    }
    board.world().runFrame();
  }
  const long long arrived = gm->movesCount - movesBefore;
  if (arrived < slides - 1 || gm->ballRun.ballAnim)
    state.SkipWithError("slides did not arrive, or the broken pipe rolled");
  state.counters["slides"] = static_cast<double>(slides);
  state.counters["frames_per_slide"] =
      slides ? static_cast<double>(state.iterations()) / static_cast<double>(slides) : 0;
}
BENCHMARK(BM_FrameWhileSliding10x10)->Unit(benchmark::kMicrosecond);

// Whole frames while the ball rolls along the 100-cell pipe; it is sent back to the start once past
// the middle (it advances several positions a frame), so every measured frame is a rolling one.
void BM_FrameWhileBallRolls10x10(benchmark::State& state) {
  Board board(serpentine(false));
  GameManager* gm = board.gm();
  if (!gm) {
    state.SkipWithError("the 10 x 10 board did not come up");
    return;
  }
  gm->UpdatePath();
  if (!gm->ballRun.ballAnim || gm->ballRun.tilesSplines.size() != 100) {
    state.SkipWithError("the ball does not roll through all 100 cells");
    return;
  }
  const int middle = gm->ballRun.ballPath.GetSize() / 2;
  for (auto _ : state) {
    if (gm->ballRun.ballAnimIterator >= middle) gm->ballRun.ballAnimIterator = 0;
    board.world().runFrame();
  }
  if (!gm->ballRun.ballAnim || gm->levelEndAnim) state.SkipWithError("the ball stopped rolling");
}
BENCHMARK(BM_FrameWhileBallRolls10x10)->Unit(benchmark::kMicrosecond);

}  // namespace
