// Shipped levels played to a win on the headless backend, the way a player does it: start-up with
// the chosen pack and level, then only pointer drags (and button clicks) through the input script
// road. Covered: the built binary winning "easy" 1 from a drag-cell script; the order of the win
// events, the tiles' flight off the board and the win screen; detours and undo against the star
// thresholds.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/InputScript.h"
#include "app/ScriptPlayer.h"
#include "app/scenes/Scenes.h"
#include "core/GameManager.h"
#include "core/WinStars.h"
#include "core/rules/LevelData.h"
#include "core/rules/TileCatalogueFlags.h"
#include "core/solver/LevelFiles.h"
#include "core/solver/Solver.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "platform/headless/HeadlessBackend.h"
#include "ui/transitions/SlideMaster.h"

extern char** environ;
namespace fs = std::filesystem;

namespace {

// ------------------------------------------------------------------ levels and scripts

struct SolvedLevel {
  LevelData level;
  SolveResult result;
};

std::optional<SolvedLevel> solveShipped(const std::string& pack, int number) {
  const std::string assets = PELLWAY_SOURCE_ASSETS;
  auto catalogue = loadTileCatalogue(assets + "/tiles.json");
  auto text = readTextFile(assets + "/Levels/" + pack + "/" + levelFileName(pack, number));
  if (!catalogue || !text) return std::nullopt;
  auto level = levelDataFromJson(*text);
  if (!level) return std::nullopt;
  SolveResult r = solveLevel(*level, catalogue->flags);
  if (r.status != SolveStatus::Solved) return std::nullopt;
  return SolvedLevel{*level, std::move(r)};
}

std::string directionOf(int dx, int dy) {
  if (dx > 0) return "right";
  if (dx < 0) return "left";
  return dy > 0 ? "up" : "down";
}

std::string dragLine(int x, int y, int dx, int dy) {
  return "drag-cell " + std::to_string(x) + " " + std::to_string(y) + " " + directionOf(dx, dy) + "\n";
}
std::string forward(const SolveMove& m) { return dragLine(m.fromX, m.fromY, m.toX - m.fromX, m.toY - m.fromY); }
std::string backward(const SolveMove& m) { return dragLine(m.toX, m.toY, m.fromX - m.toX, m.fromY - m.toY); }

// The binary's script cannot watch the board: it leaves each slide this many frames to arrive.
const std::string kSettle = "wait 60\n";
// The win screen's opening animation fills the star row about a third of a second in.
constexpr int kStarRowFrames = 40;

// ------------------------------------------------------------------ the game, in process

// Records the win-related events with the frame that raised them.
class WinEvents {
 public:
  struct Entry {
    std::string name;
    std::uint64_t frame;
    int level = 0;
    std::string pack;
  };
  explicit WinEvents(eng::World& world) : world_(world) {
    GameManager::OnBallRolling.add(this, 1, [this] { log.push_back({"OnBallRolling", world_.frameCount(), 0, ""}); });
    GameManager::OnBallFinish.add(this, 2, [this] { log.push_back({"OnBallFinish", world_.frameCount(), 0, ""}); });
    GameManager::OnLevelWin.add(this, 3, [this](int level, const std::string& pack) {
      log.push_back({"OnLevelWin", world_.frameCount(), level, pack});
    });
  }
  ~WinEvents() {
    GameManager::OnBallRolling.remove(this, 1);
    GameManager::OnBallFinish.remove(this, 2);
    GameManager::OnLevelWin.remove(this, 3);
  }
  WinEvents(const WinEvents&) = delete;
  WinEvents& operator=(const WinEvents&) = delete;
  bool won() const {
    for (const Entry& e : log)
      if (e.name == "OnLevelWin") return true;
    return false;
  }
  std::vector<Entry> log;

 private:
  eng::World& world_;
};

// The whole game from build index 0, with the start-up scene sent straight to "main", as the
// binary's --start-scene main does.
class Game {
 public:
  Game(const std::string& pack, int level, const std::map<std::string, int>& storedBefore = {}) {
    static int counter = 0;
    dir_ = fs::temp_directory_path() / ("pellway-puzzle-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    plat::BackendConfig config;
    // A small phone: the layout scales, and the software renderer has little to draw.
    config.width = 360;
    config.height = 640;
    config.userDir = dir_.string();
    config.language = "English";
    backend_ = plat::makeHeadlessBackend(config);
    world_ = std::make_unique<eng::World>(backend_->platform());
    registerAllScenes(*world_);
    eng::Prefs::setString("SelectedDifficulty", pack);
    eng::Prefs::setInt("SelectedLevel", level);
    for (const auto& [key, value] : storedBefore) eng::Prefs::setInt(key, value);
    setStartSceneOverride("main");
    events = std::make_unique<WinEvents>(*world_);
    world_->loadSceneNow(world_->sceneNameOf(0));
  }
  ~Game() {
    events.reset();
    world_.reset();
    backend_.reset();
    setStartSceneOverride("");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  eng::World& world() { return *world_; }
  GameManager& gm() { return *GameManager::instance; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world_->runFrame();
  }
  // Runs frames until the puzzle scene takes drags: loaded, no slide moving, the begin wave over.
  bool boardReady(int maxFrames = 400) {
    for (int i = 0; i < maxFrames; ++i) {
      if (world_->activeSceneName() == "main" && !SlideMaster::slideInProgress && GameManager::instance &&
          !GameManager::instance->levelBeginAnim && world_->frameCount() > 2)
        return true;
      world_->runFrame();
    }
    return false;
  }
  // Plays script lines to their end through the player's input road, one frame per step.
  ::testing::AssertionResult play(const std::string& script) {
    std::string error;
    auto commands = parseInputScript(script, error);
    if (!commands) return ::testing::AssertionFailure() << error;
    ScriptPlayer player(std::move(*commands), *backend_, *world_);
    for (int guard = 0; guard < 3000 && !player.finished(); ++guard) {
      if (!player.beforeFrame()) break;
      world_->runFrame();
    }
    if (!player.finished() || player.failed()) return ::testing::AssertionFailure() << "script failed: " << script;
    return ::testing::AssertionSuccess();
  }
  // One drag-cell, then frames until its slide has arrived (or was refused), so the next drag never
  // lands on a moving board.
  ::testing::AssertionResult slide(const std::string& dragCommand) {
    if (auto played = play(dragCommand); !played) return played;
    const bool settled = runUntil([] {
      const GameManager* g = GameManager::instance;
      return g && !g->tileAnim && !g->movetileDelay;
    }, 600);
    return settled ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "slide never arrived: " << dragCommand;
  }
  ::testing::AssertionResult playSolution(const SolveResult& r) {
    for (const SolveMove& m : r.moves)
      if (auto done = slide(forward(m)); !done) return done;
    return ::testing::AssertionSuccess();
  }
  // Runs frames until pred holds; false after maxFrames.
  template <class P>
  bool runUntil(P pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      world_->runFrame();
    }
    return pred();
  }
  eng::GameObject* shown(const std::string& name) {
    for (eng::GameObject* o : world_->sceneObjects())
      if (o->name() == name && o->activeInHierarchy()) return o;
    return nullptr;
  }
  int winStarsShown() {
    auto* row = world_->findObjectOfType<WinStars>();
    if (!row) return -1;
    int n = 0;
    for (eng::GameObject* s : row->stars)
      if (s && s->activeInHierarchy()) ++n;
    return n;
  }

  std::unique_ptr<WinEvents> events;

 private:
  fs::path dir_;
  std::unique_ptr<plat::HeadlessBackend> backend_;
  std::unique_ptr<eng::World> world_;
};

// Distance of a position from a cell's point, in cells.
float gap(const eng::Vec3& a, const eng::Vec3& b) { return eng::distance(a, b); }

// ------------------------------------------------------------------ the binary

std::string binaryPath() { return std::string(PELLWAY_BINARY_DIR) + "/app/pellway-tubes"; }

int runBinary(const std::vector<std::string>& args, const std::string& outputFile) {
  std::vector<std::string> all{binaryPath()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  pid_t pid = 0;
  const int err = posix_spawn(&pid, all[0].c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (err != 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(PuzzleBinary, DragCellScriptWinsEasyOneAndReportsTheStoredResult) {
  auto solved = solveShipped("easy", 1);
  ASSERT_TRUE(solved) << "level easy 1 could not be solved";
  ASSERT_EQ(solved->result.optimum, solved->level.optimumMoves) << "the file's optimum is not the solver's";
  char pattern[] = "/tmp/pellway-puzzle-cli-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  ASSERT_TRUE(fs::exists(binaryPath())) << binaryPath();

  // Only drags and waits: the opening wave, the optimal slides, then the ball, flight and win screen.
  std::string script = "wait 60\n";
  for (const SolveMove& m : solved->result.moves) script += forward(m) + kSettle;
  script += "wait 600\n";
  std::ofstream(dir + "/s.txt") << script;

  const int code = runBinary({"--headless", "--screen", "360x640", "--start-scene", "main", "--pref", "SelectedDifficulty=easy", "--pref",
                              "SelectedLevel=1", "--input", dir + "/s.txt", "--report", dir + "/r.json",
                              "--user-dir", dir + "/user"},
                             dir + "/output.txt");
  std::ifstream outText(dir + "/output.txt");
  const std::string output((std::istreambuf_iterator<char>(outText)), std::istreambuf_iterator<char>());
  ASSERT_EQ(code, 0) << output;

  std::ifstream in(dir + "/r.json");
  const auto r = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(r.is_object()) << output;
  EXPECT_EQ(r["scene"], "main") << "the win screen is part of the puzzle scene";
  const auto& events = r["events"];
  EXPECT_EQ(events.value("OnTileMove", 0), static_cast<int>(solved->result.moves.size()));
  EXPECT_EQ(events.value("OnBallRolling", 0), 1);
  EXPECT_EQ(events.value("OnBallFinish", 0), 1);
  EXPECT_EQ(events.value("OnLevelWin", 0), 1);
  EXPECT_EQ(events.value("OnLevelChange", 0), 0) << "nothing left the level";
  const auto& prefs = r["prefs"];
  EXPECT_EQ(prefs.value("Leveleasy1", 0), 3) << "optimal play earns three stars";
  EXPECT_EQ(prefs.value("0Completed1", 0), 1) << "pack index 0 is easy";
  // The stored result survives the run: it is on disk in the user folder.
  std::ifstream stored(dir + "/user/prefs.json");
  const auto onDisk = nlohmann::json::parse(stored, nullptr, false);
  ASSERT_FALSE(onDisk.is_discarded());
  EXPECT_NE(onDisk.dump().find("Leveleasy1"), std::string::npos);
  fs::remove_all(dir);
}

// ------------------------------------------------------------------ a win, frame by frame

struct PlacedTile {
  eng::GameObject* object;
  int x, y;
};

TEST(PuzzleWin, EventsInOrderTilesFlyOffAlongTheirCurvesAndTheWinScreenLeadsOn) {
  auto solved = solveShipped("easy", 1);
  ASSERT_TRUE(solved);
  Game game("easy", 1);
  ASSERT_TRUE(game.boardReady());
  GameManager& gm = game.gm();
  ASSERT_NE(gm.winScreen, nullptr);
  EXPECT_FALSE(gm.winScreen->activeInHierarchy());

  // Play the optimal drags and keep running until the win is raised.
  ASSERT_TRUE(game.playSolution(solved->result));
  ASSERT_TRUE(game.runUntil([&] { return game.events->won(); }, 1500)) << "no win; moves " << gm.movesCount;
  EXPECT_EQ(gm.movesCount, solved->level.optimumMoves);

  const auto& log = game.events->log;
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].name, "OnBallRolling");
  EXPECT_EQ(log[1].name, "OnBallFinish");
  EXPECT_EQ(log[2].name, "OnLevelWin");
  EXPECT_LT(log[0].frame, log[1].frame) << "the ball must roll for some frames";
  EXPECT_EQ(log[1].frame, log[2].frame) << "finish and win come in the same frame";
  EXPECT_EQ(log[2].level, 1);
  EXPECT_EQ(log[2].pack, "easy");
  EXPECT_FALSE(eng::Prefs::hasKey("Leveleasy1")) << "stars are stored when the flight is over, not before";

  // The win frame already ran the flight's first step: every tile at its cell lifted to depth 1,
  // swollen by one step, and the ball on the cell it stopped in.
  std::vector<PlacedTile> tiles;
  for (int x = 0; x < gm.GridSize; ++x)
    for (int y = 0; y < gm.GridSize; ++y)
      if (eng::GameObject* t = gm.TilesGrid.at(x, y)) tiles.push_back({t, x, y});
  ASSERT_FALSE(tiles.empty());
  const float swell = gm.endAnimScaleFactor.x;
  ASSERT_GT(swell, 0) << "the scene must swell the tiles";
  for (const PlacedTile& t : tiles) {
    EXPECT_LT(gap(t.object->localPosition(), {float(t.x), float(t.y), 1}), 1e-5f) << t.x << "," << t.y;
    EXPECT_NEAR(t.object->localScale().x, 1 + swell, 1e-5f);
  }
  EXPECT_TRUE(gm.levelEndAnim);
  const eng::Vec3 ballAt = gm.ballObject->localPosition();
  const int bx = eng::roundToInt(ballAt.x), by = eng::roundToInt(ballAt.y);
  ASSERT_NE(gm.finish, nullptr);
  EXPECT_EQ(gm.TilesGrid.at(bx, by), gm.finish) << "the ball ends its run in the finish tile";

  // The tile whose column moves farthest sideways tells the flight's completion t each frame
  // (its x runs as x + t^2 (C.x - x)); every other tile must stand on its own curve at that t.
  const PlacedTile* ref = &tiles[0];
  auto sideways = [&](const PlacedTile& t) {
    const MiniSpline& s = gm.tileSpline.at(t.x, t.y);
    return std::fabs(s.pointC.x - s.pointA.x);
  };
  for (const PlacedTile& t : tiles)
    if (sideways(t) > sideways(*ref)) ref = &t;
  ASSERT_GT(sideways(*ref), 0.1f);

  std::map<eng::GameObject*, eng::Vec3> lastPos, lastScale;
  std::map<eng::GameObject*, float> lastTurn;
  for (const PlacedTile& t : tiles) {
    lastPos[t.object] = t.object->localPosition();
    lastScale[t.object] = t.object->localScale();
    lastTurn[t.object] = t.object->localRotationZ();
  }
  float lastT = 0;
  int flightFrames = 1;
  bool turned = false;
  while (!gm.winScreen->activeInHierarchy() && flightFrames < 600) {
    game.frames(1);
    if (gm.winScreen->activeInHierarchy()) break;
    ++flightFrames;
    const MiniSpline& rs = gm.tileSpline.at(ref->x, ref->y);
    const float t = std::sqrt((ref->object->localPosition().x - rs.pointA.x) / (rs.pointC.x - rs.pointA.x));
    ASSERT_GT(t, lastT) << "frame " << flightFrames << ": the flight must go forward";
    ASSERT_LT(t, 1.0f);
    for (const PlacedTile& tile : tiles) {
      eng::GameObject* o = tile.object;
      SCOPED_TRACE(std::to_string(tile.x) + "," + std::to_string(tile.y) + " frame " + std::to_string(flightFrames));
      EXPECT_LT(gap(o->localPosition(), gm.tileSpline.at(tile.x, tile.y).EvalAt(t)), 2e-3f);
      EXPECT_GT(gap(o->localPosition(), lastPos[o]), 0) << "a tile stood still";
      const float expectedScale = lastScale[o].x < 1.4f ? lastScale[o].x + swell : lastScale[o].x;
      EXPECT_NEAR(o->localScale().x, expectedScale, 1e-4f);
      EXPECT_TRUE(o->activeInHierarchy());
      if (o->localRotationZ() != lastTurn[o]) turned = true;
      lastPos[o] = o->localPosition();
      lastScale[o] = o->localScale();
      lastTurn[o] = o->localRotationZ();
    }
    EXPECT_LT(gap(gm.ballObject->localPosition(), gm.TilesGrid.at(bx, by)->localPosition()), 1e-4f)
        << "the ball rides with the tile it finished in";
    lastT = t;
  }
  ASSERT_TRUE(gm.winScreen->activeInHierarchy()) << "the win screen never opened";
  EXPECT_TRUE(turned) << "no tile spun";
  EXPECT_GT(lastT, 0.9f) << "the tiles must be nearly at the end of their curves";
  // The flight lasts timeToComplete on the smoothed frame clock.
  const float expectedFrames = gm.timeToComplete / eng::Time::smoothDeltaTime();
  EXPECT_NEAR(static_cast<float>(flightFrames), expectedFrames, 2.0f);
  // Most tiles are well off their cells by then (the rise and fall brings them below the board).
  for (const PlacedTile& t : tiles)
    EXPECT_GT(gap(t.object->localPosition(), {float(t.x), float(t.y), 1}), 1.0f) << t.x << "," << t.y;

  EXPECT_FALSE(gm.levelEndAnim);
  EXPECT_TRUE(gm.UI_PAUSE);
  EXPECT_EQ(eng::Prefs::getInt("Leveleasy1"), 3);
  EXPECT_EQ(eng::Prefs::getInt("0Completed1"), 1);

  // The win screen's opening animation fills the star row; its Next button is shown and usable.
  game.frames(kStarRowFrames);
  EXPECT_EQ(game.winStarsShown(), 3);
  eng::GameObject* next = game.shown("Next");
  ASSERT_NE(next, nullptr);
  ASSERT_NE(next->getComponent<eng::UiButton>(), nullptr);
  EXPECT_TRUE(next->getComponent<eng::UiButton>()->isInteractable());
  ASSERT_TRUE(game.play("click Next\n"));
  ASSERT_TRUE(game.runUntil([&] { return GameManager::instance && GameManager::instance->LevelNumber == 2; }, 600));
  EXPECT_EQ(eng::Prefs::getInt("SelectedLevel"), 2);
  ASSERT_TRUE(game.boardReady());
  EXPECT_EQ(game.gm().movesCount, 0);
  EXPECT_FALSE(game.gm().winScreen->activeInHierarchy());
}

// ------------------------------------------------------------------ detours, undo and stars

struct StarCase {
  const char* id;  // test name suffix
  const char* name;
  const char* pack;
  int level;
  int detours;  // the first optimal slide made and slid back: two counted moves each
  int undone;   // the first optimal slide made and taken back with Undo: no counted move
  int storedBefore;
  int expectedStars;  // 0: no star key at all
};

// Keeps the test names readable in the runner's listing.
void PrintTo(const StarCase& c, std::ostream* os) { *os << c.name; }

class PuzzleStars : public ::testing::TestWithParam<StarCase> {};

// easy 27 has an optimum of 5 (thresholds 6.5, 7.5, 8.5), easy 17 of 4 (5.2, 6, 6.8).
const StarCase kStarCases[] = {
    {"TwoStars", "optimum + 2, with an undone slide, earns two", "easy", 27, 1, 1, 0, 2},
    {"OneStarOnTheBoundary", "optimum + 2 on exactly 1.5 x optimum earns one", "easy", 17, 1, 0, 0, 1},
    {"NoStar", "optimum + 4 beyond 1.7 x optimum earns none", "easy", 27, 2, 0, 0, 0},
    {"WorseReplayKeepsThree", "a worse replay keeps the stored three", "easy", 17, 1, 1, 3, 3},
};

TEST_P(PuzzleStars, DetoursCountAndUndoneSlidesDoNot) {
  const StarCase& c = GetParam();
  SCOPED_TRACE(c.name);
  auto solved = solveShipped(c.pack, c.level);
  ASSERT_TRUE(solved);
  ASSERT_EQ(solved->result.optimum, solved->level.optimumMoves);
  ASSERT_GE(solved->result.optimum, 2) << "a detour needs a first slide that does not win";
  const SolveMove& first = solved->result.moves.front();
  const std::string key = "Level" + std::string(c.pack) + std::to_string(c.level);
  std::map<std::string, int> before;
  if (c.storedBefore > 0) before[key] = c.storedBefore;

  Game game(c.pack, c.level, before);
  ASSERT_TRUE(game.boardReady());
  GameManager& gm = game.gm();
  const std::vector<int> loaded = solved->level.GridPos;
  ASSERT_EQ(gm.currentLevel.GridPos.cells, loaded);
  EXPECT_FALSE(gm.undoButton->isInteractable());

  for (int i = 0; i < c.detours; ++i) {
    ASSERT_TRUE(game.slide(forward(first)));
    ASSERT_TRUE(game.slide(backward(first)));
  }
  EXPECT_EQ(gm.movesCount, 2 * c.detours);
  for (int i = 0; i < c.undone; ++i) {
    ASSERT_TRUE(game.slide(forward(first)));
    ASSERT_EQ(gm.movesCount, 2 * c.detours + 1);
    ASSERT_TRUE(gm.undoButton->isInteractable());
    ASSERT_TRUE(game.play("click Undo\nwait 2\n"));
    EXPECT_EQ(gm.movesCount, 2 * c.detours);
    EXPECT_EQ(gm.movesCountText->text(), std::to_string(2 * c.detours));
  }
  // Every detour and undo brought the board back to the file's layout, tiles and ids alike.
  EXPECT_EQ(gm.currentLevel.GridPos.cells, loaded);
  for (int x = 0; x < gm.GridSize; ++x) {
    for (int y = 0; y < gm.GridSize; ++y) {
      if (eng::GameObject* t = gm.TilesGrid.at(x, y)) {
        EXPECT_LT(gap(t->localPosition(), {float(x), float(y), 0}), 1e-5f) << x << "," << y;
      }
    }
  }
  EXPECT_FALSE(gm.ballAnim);

  ASSERT_TRUE(game.playSolution(solved->result));
  ASSERT_TRUE(game.runUntil([&] { return gm.ballAnim || game.events->won(); }, 200)) << "the pipe did not close";
  EXPECT_FALSE(gm.undoButton->isInteractable()) << "no undo once the ball rolls";
  if (gm.ballAnim) {
    ASSERT_TRUE(game.play("click FastForward\n"));
  }
  ASSERT_TRUE(game.runUntil([&] { return gm.winScreen->activeInHierarchy(); }, 1500));
  EXPECT_EQ(gm.movesCount, solved->level.optimumMoves + 2 * c.detours);

  if (c.expectedStars == 0) {
    EXPECT_FALSE(eng::Prefs::hasKey(key)) << "no star is written";
  } else {
    EXPECT_EQ(eng::Prefs::getInt(key), c.expectedStars);
  }
  EXPECT_EQ(eng::Prefs::getInt("0Completed" + std::to_string(c.level)), 1) << "a win completes even without stars";
  game.frames(kStarRowFrames);
  EXPECT_EQ(game.winStarsShown(), c.expectedStars) << "the win screen shows the stored stars";
}

INSTANTIATE_TEST_SUITE_P(Table, PuzzleStars, ::testing::ValuesIn(kStarCases),
                         [](const ::testing::TestParamInfo<StarCase>& info) { return std::string(info.param.id); });

}  // namespace
