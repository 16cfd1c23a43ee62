// The window sleeps whenever the world says nothing moves. These journeys through the shipped game
// hold the world to its word: whenever it says a window could wait longer than a frame, the next
// frame, given no input, must draw exactly what this one drew; a frame that moves after such an
// answer is a frame a sleeping window would never have shown. Still screens must say so, or an
// idle game would spin the CPU.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "tests/e2e/headless_game.h"
#include "engine/transitions/SlideMaster.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

class Watched : public e2e::HeadlessGame {
 public:
  explicit Watched(const e2e::HeadlessGameOptions& options) : HeadlessGame(options) { start(); }

  // Plays input, unwatched: the frames that carry input may move whatever the last answer was.
  void act(const std::string& script) { ASSERT_TRUE(play(script)); }

  // Runs frames without input, checking each against the world's answer after the one before.
  void watch(int frames) {
    for (int i = 0; i < frames; ++i) {
      const double due = world().secondsUntilNextFrame();
      const std::string scene = world().activeSceneName();
      frame();
      // A timed wait that falls due in this very frame may move it.
      if (due <= 1.5 * kFrameSeconds) {
        ++awake;
        continue;
      }
      ++asleep;
      if (!backend().lastFrameRepeated())
        moved.push_back(scene + " frame " + std::to_string(world().frameCount()) + " moved after a wait of " +
                        std::to_string(due) + " s was allowed");
    }
  }

  int awake = 0, asleep = 0;
  std::vector<std::string> moved;
};

e2e::HeadlessGameOptions puzzle(const std::string& tag, const std::string& pack, int level, bool newPlayer = false) {
  auto o = e2e::HeadlessGameOptions(tag).chooseLevel(pack, level);
  if (!newPlayer) o.stored({{"OldPlayer", 1}});
  return o;
}

void expectNoMissedMotion(const Watched& game) {
  EXPECT_TRUE(game.moved.empty()) << game.moved.size() << " frames moved unseen, the first: " << game.moved.front();
  EXPECT_GT(game.awake, 0) << "nothing moved at all: the journey shows nothing";
}

// The opening fade and wave, then the tutorial hand, which rests between its strokes while its
// clock runs on.
TEST(Pacing, TheOpeningWaveAndTheTutorialHandKeepTheWindowAwake) {
  Watched game(puzzle("pacing-tutorial", "easy", 1));
  game.watch(400);
  expectNoMissedMotion(game);
  EXPECT_EQ(game.asleep, 0) << "the hand moves on for ever, so the window never rests";
}

// Slides, the ball, the end wave, the fly-off and the win screen's opening, then a still win screen.
TEST(Pacing, SlidesTheBallTheFlyOffAndTheWinScreenKeepTheWindowAwake) {
  auto solved = e2e::solveShipped("easy", 2);
  ASSERT_TRUE(solved);
  Watched game(puzzle("pacing-win", "easy", 2));
  game.watch(150);
  ASSERT_TRUE(GameManager::instance && !GameManager::instance->levelBeginAnim);
  for (const SolveMove& m : solved->result.moves) {
    game.act(e2e::dragCellLine(m));
    game.watch(60);
  }
  game.watch(600);
  ASSERT_NE(game.shown("WinScreen"), nullptr);
  expectNoMissedMotion(game);
  EXPECT_GT(game.asleep, 0) << "the still win screen never let the window rest";
  EXPECT_EQ(game.world().secondsUntilNextFrame(), eng::World::kNoFrameDue);
}

// A returning player's start: the start screen's logo, then the menu loaded straight in after its
// delayed call. The frame that swaps the scenes draws the old one, so the new scene's first picture
// is still to come even though nothing was moving a moment ago.
TEST(Pacing, TheStartScreenHandsOverToTheMenuWithoutWaitingForInput) {
  Watched game(e2e::HeadlessGameOptions("pacing-start").startIn("").stored({{"OldPlayer", 1}}));
  game.watch(300);
  EXPECT_EQ(game.world().activeSceneName(), "main_menu");
  expectNoMissedMotion(game);
  EXPECT_EQ(game.world().secondsUntilNextFrame(), eng::World::kNoFrameDue) << "the still menu keeps the window awake";
}

// Scene slides and the fades of each menu screen, on the way from the main menu into a level.
TEST(Pacing, SceneSlidesAndFadesKeepTheWindowAwake) {
  Watched game(e2e::HeadlessGameOptions("pacing-menus")
                   .startIn("main_menu")
                   .stored({{"OldPlayer", 1}, {"Leveleasy2unlocked", 1}}));
  game.watch(200);
  EXPECT_EQ(game.world().activeSceneName(), "main_menu");
  EXPECT_EQ(game.world().secondsUntilNextFrame(), eng::World::kNoFrameDue) << "the still menu keeps the window awake";
  for (const char* button : {"Play", "easy", "2"}) {
    game.act(std::string("click ") + button + "\n");
    game.watch(200);
  }
  EXPECT_EQ(game.world().activeSceneName(), "main");
  expectNoMissedMotion(game);
  EXPECT_EQ(game.world().secondsUntilNextFrame(), eng::World::kNoFrameDue) << "the still board keeps the window awake";
}

// The ring round the next level to play breathes a few times to show the way, then rests, and so
// does the window.
TEST(Pacing, TheNextLevelsRingBreathesAWhileThenTheWindowRests) {
  Watched game(e2e::HeadlessGameOptions("pacing-ring").startIn("level_select").stored({{"OldPlayer", 1}}));
  game.watch(600);
  ASSERT_NE(game.shown("NextLevelMark"), nullptr);
  expectNoMissedMotion(game);
  EXPECT_EQ(game.world().secondsUntilNextFrame(), eng::World::kNoFrameDue) << "the ring breathes on for ever";
}

// The pause menu opens and closes on real time while game time stands still.
TEST(Pacing, ThePausePopUpKeepsTheWindowAwake) {
  Watched game(puzzle("pacing-pause", "easy", 2));
  game.watch(150);
  game.act("key Escape\n");
  game.watch(90);
  ASSERT_NE(game.shown("PauseMenu"), nullptr);
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  EXPECT_EQ(game.world().secondsUntilNextFrame(), eng::World::kNoFrameDue)
      << "a still pause menu keeps the window awake";
  game.act("key Escape\n");
  game.watch(90);
  EXPECT_EQ(game.shown("PauseMenu"), nullptr);
  expectNoMissedMotion(game);
}

// A new player's solve button calls for attention for ten seconds of game time, then a delayed
// call marks the player as seen: the window must wake for it, and rest for good after it.
TEST(Pacing, ANewPlayersGreetingRunsToItsEndAndThenTheWindowRests) {
  Watched game(puzzle("pacing-greeting", "easy", 2, true));
  game.watch(800);
  expectNoMissedMotion(game);
  EXPECT_EQ(game.world().secondsUntilNextFrame(), eng::World::kNoFrameDue);
}

}  // namespace
