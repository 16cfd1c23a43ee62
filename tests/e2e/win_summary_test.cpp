// The win screen tells a player why the stars came out as they did: moves taken, the level's
// target (its stored optimum) and the best result kept for the level, which a poorer replay does
// not lower. The last level of a pack swaps the title for the "pack complete" banner.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/GameManager.h"
#include "engine/Ui.h"
#include "platform/Log.h"
#include "tests/e2e/headless_game.h"

namespace {

struct WinCase {
  const char* name;
  const char* pack;
  int level;
  int wasted;  // slides thrown away (one there and back is two) before the winning ones
  std::map<std::string, int> storedBefore;
  int moves, target, best;
  bool packComplete;
};

int fullStarsShown(e2e::HeadlessGame& game) {
  eng::GameObject* row = game.shown("Summary_best_stars");
  if (!row) return -1;
  int full = 0;
  for (int i = 0; i < row->childCount(); ++i)
    if (auto* image = row->child(i)->getComponent<eng::UiImage>())
      if (image->sprite.path.ends_with("ui/star") || image->sprite.path.ends_with("ui/star.png")) ++full;
  return full;
}

class WinSummary : public ::testing::TestWithParam<WinCase> {};

TEST_P(WinSummary, ShowsMovesTargetAndBest) {
  plat::EngineLog::setEcho(false);
  const WinCase& c = GetParam();
  const auto solved = e2e::solveShipped(c.pack, c.level);
  ASSERT_TRUE(solved);
  ASSERT_EQ(static_cast<int>(solved->result.moves.size()), c.target) << "the stored optimum moved: fix the table";
  std::string script;
  const SolveMove& first = solved->result.moves.front();
  for (int i = 0; i < c.wasted / 2; ++i)
    script += e2e::dragCellLine(first) + "wait 14\n" + e2e::dragCellBackLine(first) + "wait 14\n";
  for (const SolveMove& m : solved->result.moves) script += e2e::dragCellLine(m) + "wait 14\n";

  e2e::HeadlessGame game(e2e::HeadlessGameOptions("win-summary").chooseLevel(c.pack, c.level).stored(c.storedBefore));
  game.start();
  ASSERT_TRUE(game.boardReady());
  ASSERT_TRUE(game.play(script));
  GameManager* gm = GameManager::instance;
  ASSERT_TRUE(gm);
  ASSERT_TRUE(game.runUntil([&] { return gm->winScreen->activeInHierarchy(); }, 1500));
  game.frames(90);

  EXPECT_EQ(game.shownText("Summary_moves_count"), std::to_string(c.moves));
  EXPECT_EQ(game.shownText("Summary_target_count"), std::to_string(c.target));
  EXPECT_EQ(fullStarsShown(game), c.best);
  EXPECT_NE(game.shown("Summary_best"), nullptr);
  EXPECT_EQ(game.shown("PackComplete") != nullptr, c.packComplete);
  EXPECT_EQ(game.shown("Label_level_complete") != nullptr, !c.packComplete) << "title and banner overlap";
}

INSTANTIATE_TEST_SUITE_P(
    Wins, WinSummary,
    ::testing::Values(WinCase{"optimal", "medium", 1, 0, {}, 3, 3, 3, false},
                      // 5 moves on a target of 3 pay one star; nothing stored before, so one is the best.
                      WinCase{"two_wasted", "medium", 1, 2, {}, 5, 3, 1, false},
                      // The same poorer play after a three-star win keeps three as the best.
                      WinCase{"two_wasted_after_three", "medium", 1, 2, {{"Levelmedium1", 3}}, 5, 3, 3, false},
                      // Too many moves for any star: the best shown is what was stored.
                      WinCase{"starless_after_two", "medium", 1, 4, {{"Levelmedium1", 2}}, 7, 3, 2, false},
                      WinCase{"last_of_pack", "easy", 40, 0, {}, 6, 6, 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
