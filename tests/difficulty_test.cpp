// The difficulty measure on shipped levels and the generator's use of it: its parts stay in their
// ranges and agree with the solver, and a generated pack climbs in difficulty within a board size.
#include <gtest/gtest.h>

#include <string>

#include "core/model/LevelNames.h"
#include "core/rules/SlideRules.h"
#include "core/rules/TileCatalogueFlags.h"
#include "core/solver/Difficulty.h"
#include "core/solver/Generator.h"
#include "core/solver/LevelOrder.h"
#include "platform/TextFile.h"

namespace {

std::vector<TileFlags> catalogue() {
  auto c = loadTileCatalogue(std::string(PELLWAY_SOURCE_ASSETS) + "/tiles.json");
  return c ? c->flags : std::vector<TileFlags>{};
}

TEST(Difficulty, PartsAgreeWithTheSolverOnShippedLevels) {
  const auto flags = catalogue();
  for (const auto& [pack, number] :
       {std::pair<const char*, int>{"easy", 1}, {"easy", 33}, {"medium", 16}, {"hard", 11}}) {
    SCOPED_TRACE(std::string(pack) + " " + std::to_string(number));
    const auto text =
        plat::readTextFile(std::string(PELLWAY_SOURCE_ASSETS) + "/" + levelResourcePath(pack, number) + ".json");
    ASSERT_TRUE(text);
    const auto level = levelDataFromJson(*text);
    ASSERT_TRUE(level);
    const auto d = measureDifficulty(*level, flags);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->optimum, level->optimumMoves);
    int slides = 0;
    forEachSlide(level->GridPos, level->LevelGrid, flags, [&](int, int) { ++slides; });
    EXPECT_GE(d->optimalFirstSlides, 1);
    EXPECT_LE(d->optimalFirstSlides, slides);
    EXPECT_GE(d->trapShare, 0.0);
    EXPECT_LT(d->trapShare, 1.0);
    // With one way in, nothing lowers the score below the slide count; traps only raise it.
    if (d->optimalFirstSlides == 1) {
      EXPECT_GE(d->score, d->optimum);
    }
    // One step along an answer leaves a level one slide shorter.
    const SolveResult answer = solveLevel(*level, flags);
    LevelData next = *level;
    next.GridPos = applyMoves(level->GridPos, level->LevelGrid, {answer.moves.front()}, flags);
    if (d->optimum > 1) {
      const auto after = measureDifficulty(next, flags);
      ASSERT_TRUE(after);
      EXPECT_EQ(after->optimum, d->optimum - 1);
    }
  }
}

TEST(Difficulty, AGeneratedPackClimbsInDifficultyWithinABoardSize) {
  const auto flags = catalogue();
  const auto levels = generatePack(*findPack("medium"), 41, 8, flags, 4);
  ASSERT_GE(levels.size(), 6u);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const auto d = measureDifficulty(levels[i].level, flags);
    ASSERT_TRUE(d);
    EXPECT_DOUBLE_EQ(levels[i].difficulty, d->score) << "level " << i + 1;
    if (i >= 2 && levels[i].level.LevelGrid == levels[i - 1].level.LevelGrid) {
      EXPECT_LE(levels[i - 1].difficulty, levels[i].difficulty) << "levels " << i << " and " << i + 1;
    }
  }
}

// The climbing order the generator numbers packs in and the renumbering tool restores: the first
// level stays put, then board size beats score and score beats optimum, and equal levels keep
// their present order.
TEST(LevelOrder, FirstStaysThenBoardScoreOptimumWithTiesKept) {
  struct Case {
    const char* what;
    std::vector<LevelOrderKey> keys;
    std::vector<std::size_t> order;
  };
  const Case cases[] = {
      {"empty", {}, {}},
      {"one level", {{5, 9.0, 9}}, {0}},
      {"the first stays first however hard", {{6, 20.0, 10}, {5, 3.0, 3}, {4, 1.0, 1}}, {0, 2, 1}},
      {"board size before score", {{4, 1.0, 1}, {5, 2.0, 2}, {4, 8.0, 8}}, {0, 2, 1}},
      {"score before optimum", {{4, 1.0, 1}, {4, 6.0, 3}, {4, 4.0, 5}}, {0, 2, 1}},
      {"optimum breaks a tied score", {{4, 1.0, 1}, {4, 4.0, 5}, {4, 4.0, 3}}, {0, 2, 1}},
      {"equal levels keep their order", {{4, 1.0, 1}, {4, 4.0, 4}, {4, 2.0, 2}, {4, 4.0, 4}}, {0, 2, 1, 3}},
      {"already in order comes back unchanged", {{4, 1.0, 1}, {4, 2.0, 2}, {5, 2.0, 2}}, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(climbingOrder(c.keys), c.order) << c.what;
  }
}

}  // namespace
