// Every shipped level holds up: the solver proves its stored optimum and solution, the packs match
// the counts the scene data uses, and the packs climb the way the level design promises.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/scenes/LevelCounts.h"
#include "core/rules/TileCatalogueFlags.h"
#include "core/solver/Difficulty.h"
#include "core/solver/DifficultyRecord.h"
#include "core/solver/Generator.h"
#include "core/solver/LevelOrder.h"
#include "core/model/LevelNames.h"
#include "core/solver/LevelFiles.h"
#include "platform/TextFile.h"

namespace {

const std::string kAssets = PELLWAY_SOURCE_ASSETS;

const TileCatalogueFlags& catalogue() {
  static const TileCatalogueFlags c = [] {
    auto loaded = loadTileCatalogue(kAssets + "/tiles.json");
    if (!loaded) throw std::runtime_error("tiles.json not readable");
    return *loaded;
  }();
  return c;
}

struct PackCount {
  const char* pack;
  int count;
};

TEST(ShippedLevels, PackFilesMatchTheCountsTheScenesUse) {
  const PackCount counts[] = {{"easy", kEasyLevels},   {"medium", kMediumLevels}, {"hard", kHardLevels},
                              {"extra", kExtraLevels}, {"extra2", kExtra2Levels}, {"extra3", kExtra3Levels}};
  ASSERT_EQ(shippedPacks().size(), std::size(counts));
  for (std::size_t i = 0; i < std::size(counts); ++i) {
    EXPECT_EQ(shippedPacks()[i].name, counts[i].pack);
    EXPECT_EQ(static_cast<int>(packLevelPaths(kAssets, counts[i].pack).size()), counts[i].count) << counts[i].pack;
    EXPECT_GE(counts[i].count, 40) << counts[i].pack;
  }
}

// The full check of every level, the same one `pellway-solve --check` runs, plus the design rules
// of each pack: optimum inside the band, boards never shrinking, caps fixed, the replayed answer
// ending in the stored solution.
TEST(ShippedLevels, EveryLevelPassesTheSolverCheck) {
  const int jobs = static_cast<int>(std::min(2u, std::max(1u, std::thread::hardware_concurrency())));
  for (const PackSettings& pack : shippedPacks()) {
    const auto files = packLevelPaths(kAssets, pack.name);
    SolverLimits limits;
    limits.maxMemoryBytes /= static_cast<std::size_t>(jobs);
    const auto results = checkFiles(files, catalogue().flags, limits, jobs);
    int lastSize = 0;
    for (const FileCheck& r : results) {
      SCOPED_TRACE(r.file);
      EXPECT_TRUE(r.check.ok) << r.check.problem;
      ASSERT_TRUE(r.level.has_value());
      const LevelData& level = *r.level;
      EXPECT_GE(level.optimumMoves, pack.minOptimum);
      EXPECT_LE(level.optimumMoves, pack.maxOptimum);
      EXPECT_GE(level.LevelGrid, lastSize);
      lastSize = level.LevelGrid;
      for (int id : level.GridPos) {
        const TileFlags& f = catalogue().flags[static_cast<std::size_t>(id)];
        if (f.isStart || f.isFinish) {
          EXPECT_FALSE(f.movable);
        }
      }
      const auto end = applyMoves(level.GridPos, level.LevelGrid, r.check.result.moves, catalogue().flags);
      ASSERT_FALSE(end.empty());
      const int startCell = level.Solution.empty() ? -1 : level.Solution[0];
      const TracedPath path = tracePath(end, level.LevelGrid, startCell, catalogue().flags);
      EXPECT_TRUE(path.complete);
      EXPECT_EQ(solutionPairs(end, path), level.Solution);
    }
  }
}

// Sizes and optimum across the packs: from 4 x 4 to 8 x 8, and the bands climbing pack by pack.
TEST(ShippedLevels, DifficultyClimbsAcrossPacks) {
  const auto first = levelDataFromJson(plat::readTextFile(packLevelPaths(kAssets, "easy").front()).value_or(""));
  const auto last = levelDataFromJson(plat::readTextFile(packLevelPaths(kAssets, "extra3").back()).value_or(""));
  ASSERT_TRUE(first && last);
  EXPECT_EQ(first->LevelGrid, 4);
  EXPECT_GE(last->LevelGrid, 8);
  for (std::size_t i = 1; i < shippedPacks().size(); ++i) {
    EXPECT_GT(shippedPacks()[i].minOptimum, shippedPacks()[i - 1].minOptimum);
    EXPECT_GT(shippedPacks()[i].maxOptimum, shippedPacks()[i - 1].maxOptimum);
  }
}

bool hasBooster(const LevelData& level) {
  for (std::size_t k = 1; k < level.Solution.size(); k += 2) {
    const TileFlags& f = catalogue().flags[static_cast<std::size_t>(level.Solution[k])];
    if (f.isAccelero && !f.isStart) return true;
  }
  return false;
}

// The teaching levels: easy 1 is the one-slide tutorial, easy 2 and 3 stay short, boosters first
// appear in medium and its first level is a short one.
TEST(ShippedLevels, OpeningLevelsTeach) {
  auto load = [](const std::string& pack, int n) {
    return levelDataFromJson(
        plat::readTextFile(kAssets + "/Levels/" + pack + "/" + levelFileName(pack, n)).value_or(""));
  };
  const auto easy1 = load("easy", 1);
  ASSERT_TRUE(easy1);
  EXPECT_EQ(easy1->optimumMoves, 1);
  for (int n : {2, 3}) {
    const auto level = load("easy", n);
    ASSERT_TRUE(level);
    EXPECT_LE(level->optimumMoves, 3);
  }
  for (const std::string& path : packLevelPaths(kAssets, "easy")) {
    const auto level = levelDataFromJson(plat::readTextFile(path).value_or(""));
    ASSERT_TRUE(level);
    EXPECT_FALSE(hasBooster(*level)) << path;
  }
  const auto medium1 = load("medium", 1);
  ASSERT_TRUE(medium1);
  EXPECT_TRUE(hasBooster(*medium1));
  EXPECT_LE(medium1->optimumMoves, 3);
}

// Each pack is numbered in its climbing order: level 1 first, then board size, then difficulty
// score, then optimum, the order the generator numbers new packs in. Measuring every level takes
// tens of seconds, so the order is read from the committed record; every line of it is tied to its
// file by a hash, and the scores of a sample are measured again, so neither a changed level nor a
// changed measure leaves a stale record passing.
TEST(ShippedLevels, PacksAreNumberedInClimbingOrder) {
  const std::string refresh =
      "refresh it: pellway-level-table --counts app/scenes/LevelCounts.h --doc README.md --difficulty --scores "
      "tests/levels/difficulty.txt (after pellway-generate --reorder PACK)";
  std::string why;
  const auto record = readDifficultyRecord(
      plat::readTextFile(std::string(PELLWAY_TESTS_DIR) + "/levels/difficulty.txt").value_or(""), &why);
  ASSERT_TRUE(record) << why;
  std::size_t line = 0;
  for (const PackSettings& pack : shippedPacks()) {
    SCOPED_TRACE(pack.name);
    const auto files = packLevelPaths(kAssets, pack.name);
    std::vector<LevelOrderKey> keys;
    for (std::size_t i = 0; i < files.size(); ++i, ++line) {
      SCOPED_TRACE(files[i]);
      ASSERT_LT(line, record->size()) << refresh;
      const RecordedLevel& r = (*record)[line];
      ASSERT_EQ(r.pack, pack.name) << refresh;
      ASSERT_EQ(r.number, static_cast<int>(i) + 1) << refresh;
      const std::string bytes = plat::readTextFile(files[i]).value_or("");
      ASSERT_EQ(r.fileHash, levelFileHash(bytes)) << "the file changed since it was measured; " << refresh;
      const auto level = levelDataFromJson(bytes);
      ASSERT_TRUE(level);
      EXPECT_EQ(r.key.boardSize, level->LevelGrid);
      EXPECT_EQ(r.key.optimum, level->optimumMoves);
      keys.push_back(r.key);
      // The second level (the first the order places) and one from the middle.
      if (i == 1 || i == files.size() / 2) {
        const auto measured = measureDifficulty(*level, catalogue().flags);
        ASSERT_TRUE(measured);
        EXPECT_EQ(measured->score, r.key.score) << "the measure changed since the record was written; " << refresh;
      }
    }
    for (std::size_t k = 2; k < keys.size(); ++k) {
      EXPECT_FALSE(climbsBefore(keys[k], keys[k - 1]))
          << "level " << k + 1 << " (" << keys[k].boardSize << "x" << keys[k].boardSize << ", score " << keys[k].score
          << ") should come before level " << k << " (score " << keys[k - 1].score << "): pellway-generate --reorder "
          << pack.name;
    }
  }
  EXPECT_EQ(line, record->size()) << "the record lists levels that are not shipped; " << refresh;
}

}  // namespace
