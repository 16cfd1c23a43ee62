// The ball coming home, on the real puzzle scene with a shipped booster level played by drags: the
// finish answers (glow, sparks, its own sound) before the tiles leave, the flying tiles and sparks
// never show over the button bars, and the fast-forward button is lit exactly while it hurries
// the ball.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "core/GameManager.h"
#include "engine/Camera.h"
#include "engine/Prefs.h"
#include "engine/Sprite.h"
#include "engine/Ui.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/e2e/headless_game.h"

namespace {

using Op = plat::AudioCall::Op;

constexpr const char* kPack = "medium";
constexpr int kLevel = 1;

// Plays of a clip file seen by the recording audio device so far.
int playsOf(const plat::HeadlessBackend& backend, const std::string& file) {
  int n = 0;
  for (const plat::AudioCall& c : backend.audioCalls())
    if (c.op == Op::Play && c.clipFile == file) ++n;
  return n;
}

// The lowest and highest world height any part of an object's sprite reaches, turned and scaled.
void verticalExtent(const eng::GameObject& o, float& low, float& high) {
  eng::Vec3 at, scale;
  float degrees = 0;
  o.worldPose(at, degrees, scale);
  const eng::Vec2 size = o.getComponent<eng::SpriteRenderer>()->size;
  scale.x *= size.x;
  scale.y *= size.y;
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  low = 1e9f;
  high = -1e9f;
  for (float cx : {-0.5f, 0.5f})
    for (float cy : {-0.5f, 0.5f}) {
      const float y = at.y + scale.x * cx * std::sin(r) + scale.y * cy * std::cos(r);
      low = std::min(low, y);
      high = std::max(high, y);
    }
}

float maxAlphaOfTree(const eng::GameObject& o) {
  float a = 0;
  if (auto* r = o.getComponent<eng::SpriteRenderer>(); r && o.activeInHierarchy()) a = r->color.a;
  for (int i = 0; i < o.childCount(); ++i) a = std::max(a, maxAlphaOfTree(*o.child(i)));
  return a;
}

float barEdgeWorld(e2e::HeadlessGame& game, const std::string& bar, bool top) {
  eng::GameObject* o = game.shown(bar);
  eng::Camera* cam = eng::Camera::main();
  if (!o || !cam) return top ? 1e9f : -1e9f;
  const plat::RectF r = o->getComponent<eng::UiRect>()->screenRect();
  return cam->screenToWorldPoint({0, top ? r.y : r.y + r.h, 0}).y;
}

struct Drags {
  std::string all, last;
};
Drags answer() {
  Drags d;
  const auto solved = e2e::solveShipped(kPack, kLevel);
  if (!solved) return d;
  for (std::size_t i = 0; i < solved->result.moves.size(); ++i) {
    const std::string line = e2e::dragCellLine(solved->result.moves[i]) + "wait 14\n";
    (i + 1 < solved->result.moves.size() ? d.all : d.last) += line;
  }
  return d;
}

TEST(Arrival, TheFinishAnswersBeforeTheFlightWhichKeepsOffTheButtons) {
  plat::EngineLog::setEcho(false);
  const Drags drags = answer();
  ASSERT_FALSE(drags.last.empty());
  e2e::HeadlessGame game(e2e::HeadlessGameOptions("arrival").chooseLevel(kPack, kLevel));
  game.start();
  ASSERT_TRUE(game.boardReady());
  ASSERT_TRUE(game.play(drags.all + drags.last));
  GameManager* gm = GameManager::instance;
  ASSERT_TRUE(gm && gm->ballRun.ballAnim);
  EXPECT_EQ(playsOf(game.backend(), "arrive.wav"), 0) << "the arrival sounded before the ball came";

  // The ball rolls in: the finish answers while the tiles are still in place.
  ASSERT_TRUE(game.runUntil([&] { return playsOf(game.backend(), "arrive.wav") > 0 || gm->levelEndAnim; }, 900));
  EXPECT_EQ(playsOf(game.backend(), "arrive.wav"), 1);
  EXPECT_FALSE(gm->levelEndAnim) << "the tiles left before the finish answered";
  EXPECT_NE(game.shown("ArrivalGlow"), nullptr);
  EXPECT_NE(game.shown("ArrivalSpark"), nullptr);

  // The flight: whatever reaches over a bar is no longer drawn.
  ASSERT_TRUE(game.runUntil([&] { return gm->levelEndAnim; }, 300));
  const float floor = barEdgeWorld(game, "BottomBar", false);
  const float ceiling = barEdgeWorld(game, "TopBar", true);
  ASSERT_LT(floor, ceiling);
  int overBar = 0;
  for (int frame = 0; gm->levelEndAnim && frame < 300; ++frame) {
    for (eng::GameObject* o : game.world().sceneObjects()) {
      const bool tile = o->parent() == gm->tilesHolder && o != gm->ballObject && o->getComponent<eng::SpriteRenderer>();
      if (!tile && o->name() != "ArrivalSpark") continue;
      float low = 0, high = 0;
      verticalExtent(*o, low, high);
      if (low >= floor && high <= ceiling) continue;
      ++overBar;
      EXPECT_LE(maxAlphaOfTree(*o), 0.0f) << o->name() << " shows over a button bar in flight frame " << frame;
    }
    game.frame();
  }
  EXPECT_FALSE(gm->levelEndAnim);
  EXPECT_GT(overBar, 0) << "nothing reached a bar: the check above saw nothing to hold";
  EXPECT_EQ(playsOf(game.backend(), "arrive.wav"), 1);
}

// Fast-forward hurries the ball through the finish tile in a frame or two: the light is on from the
// click to the finish, and the finish still answers once. With sound off it answers silently.
TEST(Arrival, FastForwardIsLitWhileItHurriesAndTheFinishStillAnswers) {
  plat::EngineLog::setEcho(false);
  const Drags drags = answer();
  ASSERT_FALSE(drags.last.empty());
  for (const int soundOn : {1, 0}) {
    SCOPED_TRACE(soundOn);
    e2e::HeadlessGame game(
        e2e::HeadlessGameOptions("arrival-ff").chooseLevel(kPack, kLevel).stored({{"soundon", soundOn}}));
    game.start();
    ASSERT_TRUE(game.boardReady());
    EXPECT_EQ(game.shown("FastForwardLight"), nullptr) << "lit before the ball rolls";
    ASSERT_TRUE(game.play(drags.all + drags.last));
    GameManager* gm = GameManager::instance;
    ASSERT_TRUE(gm && gm->ballRun.ballAnim);
    EXPECT_EQ(game.shown("FastForwardLight"), nullptr) << "lit before the click";
    ASSERT_TRUE(game.play("click FastForward\nwait 2\n"));
    EXPECT_NE(game.shown("FastForwardLight"), nullptr);
    ASSERT_TRUE(game.runUntil([&] { return !gm->ballRun.ballAnim; }, 600));
    EXPECT_EQ(game.shown("FastForwardLight"), nullptr) << "still lit after the ball finished";
    EXPECT_NE(game.shown("ArrivalGlow"), nullptr);
    EXPECT_EQ(playsOf(game.backend(), "arrive.wav"), soundOn);
  }
}

// The shown solution is a ghost of the solved board laid over the real one; the ball, waiting in
// its start socket, stays drawn over it.
TEST(ShownSolution, LeavesTheBallInView) {
  plat::EngineLog::setEcho(false);
  e2e::HeadlessGame game(e2e::HeadlessGameOptions("solution-ball").chooseLevel(kPack, kLevel));
  game.start();
  ASSERT_TRUE(game.boardReady());
  GameManager* gm = GameManager::instance;
  ASSERT_TRUE(gm && gm->ballObject);
  auto highestTileOrder = [&] {
    int highest = -1000;
    for (eng::GameObject* o : game.world().sceneObjects())
      if (auto* r = o->getComponent<eng::SpriteRenderer>();
          r && o != gm->ballObject && o->activeInHierarchy() && o->name() != "Hand")
        highest = std::max(highest, r->sortingOrder);
    return highest;
  };
  const int board = highestTileOrder();
  ASSERT_TRUE(game.play("click Solve\nwait 20\n"));
  ASSERT_GT(highestTileOrder(), board) << "no solution was laid over the board";
  const int ball = gm->ballObject->getComponent<eng::SpriteRenderer>()->sortingOrder;
  int covering = 0;
  for (eng::GameObject* o : game.world().sceneObjects()) {
    auto* r = o->getComponent<eng::SpriteRenderer>();
    if (!r || o == gm->ballObject || !o->activeInHierarchy() || o->name() == "Hand") continue;
    if (r->sortingOrder >= ball) {
      ++covering;
      ADD_FAILURE() << o->name() << " (order " << r->sortingOrder << ") is drawn over the ball (order " << ball << ")";
    }
  }
  EXPECT_EQ(covering, 0);
}

}  // namespace
