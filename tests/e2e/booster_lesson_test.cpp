// The booster lesson points at the boosters: on its level every booster of the board is ringed
// while the lesson's hand plays, and the rings go with the hand at the player's first slide. No
// other level rings anything.
#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "core/model/Tile.h"
#include "platform/Log.h"
#include "tests/e2e/headless_game.h"

namespace {

// Returns how many rings are active in the scene and puts in onBoosters how many of them are
// direct children of a booster tile. The count is reset on entry, so one variable can serve
// several calls. A ring with no parent, or on a plain tile, raises only the returned total.
int shownMarks(e2e::HeadlessGame& game, int& onBoosters) {
  int shown = 0;
  onBoosters = 0;
  for (eng::GameObject* o : game.world().sceneObjects())
    if (o->name() == "BoosterLessonMark" && o->activeInHierarchy()) {
      ++shown;
      if (auto* t = o->parent() ? o->parent()->getComponent<Tile>() : nullptr; t && t->isAccelero) ++onBoosters;
    }
  return shown;
}

// Empty cells are null and are skipped. A start tile is left out even when it is flagged as a
// booster, so a ring on one would push the ring count above this number.
int boostersOnBoard() {
  int n = 0;
  for (eng::GameObject* tile : GameManager::instance->TilesGrid.cells)
    if (auto* t = tile ? tile->getComponent<Tile>() : nullptr; t && t->isAccelero && !t->isStart) ++n;
  return n;
}

TEST(BoosterLesson, RingsEveryBoosterWhileTheHandPlays) {
  plat::EngineLog::setEcho(false);
  const auto solved = e2e::solveShipped("medium", 1);
  ASSERT_TRUE(solved);
  e2e::HeadlessGame game(e2e::HeadlessGameOptions("booster-lesson").chooseLevel("medium", 1));
  game.start();
  ASSERT_TRUE(game.boardReady());
  ASSERT_TRUE(game.play("wait 30\n"));
  ASSERT_NE(game.shown("TutorialBooster"), nullptr) << "medium 1 is no longer the booster lesson";
  int onBoosters = 0;
  const int boosters = boostersOnBoard();
  // With no boosters on the board, the two equalities below would hold as 0 == 0 and prove
  // nothing.
  ASSERT_GT(boosters, 0);
  EXPECT_EQ(shownMarks(game, onBoosters), boosters);
  // Together with the total above, this shows that no ring sits off a booster.
  EXPECT_EQ(onBoosters, boosters);

  ASSERT_TRUE(game.play(e2e::dragCellLine(solved->result.moves.front()) + "wait 14\n"));
  EXPECT_EQ(game.shown("TutorialBooster"), nullptr);
  EXPECT_EQ(shownMarks(game, onBoosters), 0) << "the rings outlived the lesson";
}

TEST(BoosterLesson, OtherLevelsRingNothing) {
  plat::EngineLog::setEcho(false);
  // Easy 1 has a tutorial of its own, the slide one, and medium 2 shares the booster lesson's
  // pack.
  for (const auto& [pack, level] : {std::pair<const char*, int>{"easy", 1}, {"medium", 2}}) {
    SCOPED_TRACE(std::string(pack) + " " + std::to_string(level));
    e2e::HeadlessGame game(e2e::HeadlessGameOptions("booster-lesson-other").chooseLevel(pack, level));
    game.start();
    ASSERT_TRUE(game.boardReady());
    ASSERT_TRUE(game.play("wait 30\n"));
    int onBoosters = 0;
    EXPECT_EQ(shownMarks(game, onBoosters), 0);
  }
}

}  // namespace
