// The difficulty measure on shipped levels and the generator's use of it: its parts stay in their
// ranges and agree with the solver, and a generated pack climbs in difficulty within a board size.
#include <gtest/gtest.h>

#include <string>

#include "core/model/LevelNames.h"
#include "core/rules/SlideRules.h"
#include "core/rules/TileCatalogueFlags.h"
#include "core/solver/Difficulty.h"
#include "core/solver/Generator.h"
#include "platform/TextFile.h"

namespace {

std::vector<TileFlags> catalogue() {
  auto c = loadTileCatalogue(std::string(PELLWAY_SOURCE_ASSETS) + "/tiles.json");
  return c ? c->flags : std::vector<TileFlags>{};
}

TEST(Difficulty, PartsAgreeWithTheSolverOnShippedLevels) {
  const auto flags = catalogue();
  for (const auto& [pack, number] : {std::pair<const char*, int>{"easy", 1}, {"easy", 30}, {"medium", 20}, {"hard", 11}}) {
    SCOPED_TRACE(std::string(pack) + " " + std::to_string(number));
    const auto text = plat::readTextFile(std::string(PELLWAY_SOURCE_ASSETS) + "/" + levelResourcePath(pack, number) + ".json");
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

}  // namespace
