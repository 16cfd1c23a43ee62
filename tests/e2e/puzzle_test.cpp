// Shipped levels played to a win on the headless backend, the way a player does it: start-up with
// the chosen pack and level, then only pointer drags (and button clicks) through the input script
// road. Covered: the built binary winning "easy" 1 from a drag-cell script; the order of the win
// events, the tiles' flight off the board and the win screen; detours and undo against the star
// thresholds; the first lesson ending at a slide made before its hand first glides.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/ProgressKeys.h"
#include "core/GameManager.h"
#include "core/WinStars.h"
#include "core/solver/Solver.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "tutorial/Tutorial.h"
#include "tests/e2e/headless_game.h"
#include "ui/OneTimeFadeIn.h"

namespace fs = std::filesystem;

namespace {

// ------------------------------------------------------------------ levels and scripts

using e2e::dragCellBackLine;
using e2e::dragCellLine;
using e2e::solveShipped;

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

// The whole game from build index 0 on a small phone (the layout scales, and the software renderer
// has little to draw), with the start-up scene sent straight to "main", as the binary's
// --start-scene main does.
class Game : public e2e::HeadlessGame {
 public:
  Game(const std::string& pack, int level, const std::map<std::string, int>& storedBefore = {})
      : HeadlessGame(
            e2e::HeadlessGameOptions("puzzle-e2e").screen(360, 640).chooseLevel(pack, level).stored(storedBefore)) {
    events = std::make_unique<WinEvents>(world());
    start();
  }

  GameManager& gm() { return *GameManager::instance; }
  // One drag-cell, then frames until its slide has arrived (or was refused), so the next drag never
  // lands on a moving board.
  ::testing::AssertionResult slide(const std::string& dragCommand) {
    if (auto played = play(dragCommand); !played) return played;
    const bool settled = runUntil(
        [] {
          const GameManager* g = GameManager::instance;
          return g && !g->slide.tileAnim && !g->slide.movetileDelay;
        },
        600);
    return settled ? ::testing::AssertionSuccess()
                   : ::testing::AssertionFailure() << "slide never arrived: " << dragCommand;
  }
  ::testing::AssertionResult playSolution(const SolveResult& r) {
    for (const SolveMove& m : r.moves)
      if (auto done = slide(dragCellLine(m)); !done) return done;
    return ::testing::AssertionSuccess();
  }
  int winStarsShown() {
    auto* row = world().findObjectOfType<WinStars>();
    if (!row) return -1;
    int n = 0;
    for (eng::GameObject* s : row->stars)
      if (s && s->activeInHierarchy()) ++n;
    return n;
  }

  // A member of the derived game, so it stops listening before the base takes the world down.
  std::unique_ptr<WinEvents> events;
};

// Distance of a position from a cell's point, in cells.
float gap(const eng::Vec3& a, const eng::Vec3& b) { return eng::distance(a, b); }

// ------------------------------------------------------------------ the binary

TEST(PuzzleBinary, DragCellScriptWinsEasyOneAndReportsTheStoredResult) {
  auto solved = solveShipped("easy", 1);
  ASSERT_TRUE(solved) << "level easy 1 could not be solved";
  ASSERT_EQ(solved->result.optimum, solved->level.optimumMoves) << "the file's optimum is not the solver's";
  char pattern[] = "/tmp/pellway-puzzle-cli-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  ASSERT_TRUE(fs::exists(e2e::gameBinaryPath())) << e2e::gameBinaryPath();

  // Only drags and waits: the opening wave, the optimal slides, then the ball, flight and win screen.
  std::string script = "wait 60\n";
  for (const SolveMove& m : solved->result.moves) script += dragCellLine(m) + kSettle;
  script += "wait 600\n";
  std::ofstream(dir + "/s.txt") << script;

  // The privacy question answered on an earlier start, so nothing lies over the board.
  const int code =
      e2e::runGameBinary({"--headless", "--screen", "360x640", "--start-scene", "main", "--pref", "gdprfirst=0",
                          "--pref", "gdprconsent=0", "--pref", "SelectedDifficulty=easy", "--pref", "SelectedLevel=1",
                          "--input", dir + "/s.txt", "--report", dir + "/r.json", "--user-dir", dir + "/user"},
                         dir + "/output.txt", false);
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
  EXPECT_EQ(eng::Prefs::getInt("Leveleasy1", 0), 3) << "the stars are stored with the unlock, as the ball arrives";

  // The win frame already ran the flight's first step: every tile at its cell lifted to depth 1,
  // swollen by one step, and the ball on the cell it stopped in.
  std::vector<PlacedTile> tiles;
  for (int x = 0; x < gm.GridSize; ++x)
    for (int y = 0; y < gm.GridSize; ++y)
      if (eng::GameObject* t = gm.TilesGrid.at(x, y)) tiles.push_back({t, x, y});
  ASSERT_FALSE(tiles.empty());
  const float swell = gm.flight.endAnimScaleFactor.x;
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
    const MiniSpline& s = gm.flight.tileSpline.at(t.x, t.y);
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
    const MiniSpline& rs = gm.flight.tileSpline.at(ref->x, ref->y);
    const float t = std::sqrt((ref->object->localPosition().x - rs.pointA.x) / (rs.pointC.x - rs.pointA.x));
    ASSERT_GT(t, lastT) << "frame " << flightFrames << ": the flight must go forward";
    ASSERT_LT(t, 1.0f);
    for (const PlacedTile& tile : tiles) {
      eng::GameObject* o = tile.object;
      SCOPED_TRACE(std::to_string(tile.x) + "," + std::to_string(tile.y) + " frame " + std::to_string(flightFrames));
      EXPECT_LT(gap(o->localPosition(), gm.flight.tileSpline.at(tile.x, tile.y).EvalAt(t)), 2e-3f);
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
  const float expectedFrames = gm.flight.timeToComplete / eng::Time::smoothDeltaTime();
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

// easy 32 has an optimum of 5 (thresholds 6.5, 7.5, 8.5), easy 22 of 4 (5.2, 6, 6.8).
const StarCase kStarCases[] = {
    {"TwoStars", "optimum + 2, with an undone slide, earns two", "easy", 32, 1, 1, 0, 2},
    {"OneStarOnTheBoundary", "optimum + 2 on exactly 1.5 x optimum earns one", "easy", 22, 1, 0, 0, 1},
    {"NoStar", "optimum + 4 beyond 1.7 x optimum earns none", "easy", 32, 2, 0, 0, 0},
    {"WorseReplayKeepsThree", "a worse replay keeps the stored three", "easy", 22, 1, 1, 3, 3},
};

TEST_P(PuzzleStars, DetoursCountAndUndoneSlidesDoNot) {
  const StarCase& c = GetParam();
  SCOPED_TRACE(c.name);
  auto solved = solveShipped(c.pack, c.level);
  ASSERT_TRUE(solved);
  ASSERT_EQ(solved->result.optimum, solved->level.optimumMoves);
  ASSERT_GE(solved->result.optimum, 2) << "a detour needs a first slide that does not win";
  const SolveMove& first = solved->result.moves.front();
  const std::string key = progress::starKey(c.pack, c.level);
  std::map<std::string, int> before;
  if (c.storedBefore > 0) before[key] = c.storedBefore;

  Game game(c.pack, c.level, before);
  ASSERT_TRUE(game.boardReady());
  GameManager& gm = game.gm();
  const std::vector<int> loaded = solved->level.GridPos;
  ASSERT_EQ(gm.board.cells(), loaded);
  EXPECT_FALSE(gm.undoButton->isInteractable());

  for (int i = 0; i < c.detours; ++i) {
    ASSERT_TRUE(game.slide(dragCellLine(first)));
    ASSERT_TRUE(game.slide(dragCellBackLine(first)));
  }
  EXPECT_EQ(gm.movesCount, 2 * c.detours);
  for (int i = 0; i < c.undone; ++i) {
    ASSERT_TRUE(game.slide(dragCellLine(first)));
    ASSERT_EQ(gm.movesCount, 2 * c.detours + 1);
    ASSERT_TRUE(gm.undoButton->isInteractable());
    ASSERT_TRUE(game.play("click Undo\nwait 2\n"));
    EXPECT_EQ(gm.movesCount, 2 * c.detours);
    EXPECT_EQ(gm.movesCountText->text(), std::to_string(2 * c.detours));
  }
  // Every detour and undo brought the board back to the file's layout, tiles and ids alike.
  EXPECT_EQ(gm.board.cells(), loaded);
  for (int x = 0; x < gm.GridSize; ++x) {
    for (int y = 0; y < gm.GridSize; ++y) {
      if (eng::GameObject* t = gm.TilesGrid.at(x, y)) {
        EXPECT_LT(gap(t->localPosition(), {float(x), float(y), 0}), 1e-5f) << x << "," << y;
      }
    }
  }
  EXPECT_FALSE(gm.ballRun.ballAnim);

  ASSERT_TRUE(game.playSolution(solved->result));
  ASSERT_TRUE(game.runUntil([&] { return gm.ballRun.ballAnim || game.events->won(); }, 200))
      << "the pipe did not close";
  EXPECT_FALSE(gm.undoButton->isInteractable()) << "no undo once the ball rolls";
  if (gm.ballRun.ballAnim) {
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

// ------------------------------------------------------------------ the first lesson's hand

namespace {

// The lesson's hand and caption go at the player's first slide, even one made while the hand
// still rests on the tile before its first glide: a hand left on would ride the fly-off and sit
// over the win screen. The opening wave is counted in frames and the hand's rest in seconds, so
// on a fast display the board takes slides well inside that rest.
TEST(PuzzleLesson, ASlideDuringTheHandsFirstRestEndsTheLesson) {
  auto solved = solveShipped("easy", 1);
  ASSERT_TRUE(solved);
  Game game("easy", 1);
  game.backend().setFrameSeconds(1.0 / 240);
  ASSERT_TRUE(game.boardReady());
  // The run's first fade still lies over the board, taking presses until it is gone, and outlasts
  // the hand's first rest at this frame rate: it is put away here as its end would.
  if (OneTimeFadeIn::Instance) OneTimeFadeIn::Instance->gameObject().setActive(false);
  eng::GameObject* hand = game.shown("TutorialSlide");
  eng::GameObject* caption = game.shown("Label_tutorial_slide");
  ASSERT_NE(hand, nullptr);
  ASSERT_NE(caption, nullptr);
  auto* lesson = hand->getComponent<Tutorial>();
  ASSERT_NE(lesson, nullptr);
  ASSERT_EQ(lesson->frameCounter, 0) << "the hand has not left its first rest yet";

  struct MoveCount {
    int moves = 0;
    MoveCount() {
      GameManager::OnTileMove.add(this, 1, [this] { ++moves; });
    }
    ~MoveCount() { GameManager::OnTileMove.remove(this, 1); }
  } count;
  ASSERT_TRUE(game.play(dragCellLine(solved->result.moves.front())));
  ASSERT_TRUE(game.runUntil([&] { return count.moves > 0; }, 30)) << "the board took the slide";
  EXPECT_EQ(lesson->frameCounter, 0) << "the slide came inside the first rest";
  game.frame();
  EXPECT_FALSE(hand->activeSelf());
  EXPECT_FALSE(caption->activeInHierarchy()) << "the caption goes with the hand";

  ASSERT_TRUE(game.runUntil([&] { return game.events->won(); }, 3000));
  game.frames(120);
  EXPECT_FALSE(hand->activeInHierarchy()) << "no hand over the fly-off and the win screen";
  EXPECT_FALSE(caption->activeInHierarchy());
}

}  // namespace
