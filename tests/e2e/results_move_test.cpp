// A player's stars from the first release, whose packs were numbered before they were put in
// climbing order: the real game started headless on that preferences file moves them once, and the
// level grid shows them on the very levels they were won on, under those levels' new numbers.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/model/Constants.h"
#include "core/model/LevelNames.h"
#include "core/model/ProgressKeys.h"
#include "core/model/ResultsMove.h"
#include "core/rules/PackManifest.h"
#include "platform/Log.h"
#include "tests/e2e/headless_game.h"
#include "ui/LevelSelectObject.h"

namespace {

PackManifest shippedManifest() {
  const auto text = plat::readTextFile(std::string(PELLWAY_SOURCE_ASSETS) + "/Levels/packs.json");
  return text ? parsePackManifest(*text).value_or(PackManifest{}) : PackManifest{};
}

// The identity of the shipped file that level `number` of `pack` opens now.
std::string shippedIdentity(const std::string& pack, int number) {
  const auto text =
      plat::readTextFile(std::string(PELLWAY_SOURCE_ASSETS) + "/Levels/" + pack + "/" + levelFileName(pack, number));
  const auto level = text ? levelDataFromJson(*text) : std::nullopt;
  return level ? levelIdentity(*level) : std::string();
}

TEST(ResultsMoveInGame, FirstReleaseStarsShowOnTheSameLevelsInTheLevelGrid) {
  plat::EngineLog::setEcho(false);
  const PackManifest manifest = shippedManifest();
  ASSERT_GE(manifest.orders.size(), 2u);
  const std::vector<std::string>& firstOrder = *manifest.orders.front().levelsOf("hard");
  // Hard won from 1 to 6 under the first release's numbers, with these stars; 7 open.
  const std::map<int, int> starsWon = {{1, 3}, {2, 1}, {3, 2}, {4, 3}, {5, 1}, {6, 2}};
  std::string file =
      "{\"gdprfirst\": 0, \"gdprconsent\": 0, \"SelectedDifficulty\": \"hard\", \"Levelhard7unlocked\": 1";
  for (const auto& [n, stars] : starsWon) {
    const std::string num = std::to_string(n);
    file += ", \"Levelhard" + num + "\": " + std::to_string(stars) + ", \"Levelhard" + num +
            "unlocked\": 1, \"hardCompleted" + num + "\": 1, \"2Completed" + num + "\": 1";
  }
  file += ", \"onesignalhard\": 6}";

  e2e::HeadlessGame game(e2e::HeadlessGameOptions("results-move").startIn("level_select").prefsFile(file));
  game.start();
  ASSERT_TRUE(game.settleIn("level_select"));
  game.frames(2);
  auto tile = [&](int number) -> LevelSelectObject* {
    eng::GameObject* grid = game.shown("Levels");
    eng::GameObject* root = grid ? grid->findChild(std::to_string(number)) : nullptr;
    return root ? root->getComponentInChildren<LevelSelectObject>() : nullptr;
  };

  // Each old level's stars are on the tile whose file is that level now, and nowhere else.
  std::map<int, int> shownStars;
  for (int m = 1; m <= 40; ++m) {
    LevelSelectObject* t = tile(m);
    ASSERT_NE(t, nullptr) << m;
    if (t->starNumber > 0) shownStars[m] = t->starNumber;
  }
  std::map<int, int> expected;
  for (const auto& [n, stars] : starsWon) {
    int now = 0;
    for (int m = 1; m <= 40 && now == 0; ++m)
      if (shippedIdentity("hard", m) == firstOrder[static_cast<std::size_t>(n - 1)]) now = m;
    ASSERT_GT(now, 0) << "old hard " << n << " is not shipped any more";
    expected[now] = stars;
    LevelSelectObject* t = tile(now);
    EXPECT_TRUE(t->isOpen()) << "new " << now;
    // Drawn: the first `stars` star images carry the earned-star picture, the rest do not.
    EXPECT_EQ(t->star1->sprite == t->starSprite, stars >= 1) << "new " << now;
    EXPECT_EQ(t->star2->sprite == t->starSprite, stars >= 2) << "new " << now;
    EXPECT_EQ(t->star3->sprite == t->starSprite, stars >= 3) << "new " << now;
  }
  EXPECT_EQ(shownStars, expected);
  EXPECT_NE(expected, starsWon) << "the sample moved no level, so it shows nothing";

  // On disk at once, under the shipped version, and not moved again by a second start.
  plat::FilePreferences disk = game.onDisk();
  EXPECT_EQ(disk.getInt(progress::kPackOrderKey, 0), manifest.current()->version);
  for (const auto& [m, stars] : expected) EXPECT_EQ(disk.getInt(progress::starKey("hard", m), 0), stars) << m;
  std::vector<std::pair<std::string, plat::PrefValue>> before = disk.all();
  EXPECT_FALSE(progress::moveResultsToShippedOrder(disk, manifest, Constants::Difficulty).changed);
  EXPECT_EQ(disk.all(), before);
}

}  // namespace
