// A player's stars from the first release, whose packs were numbered before they were put in
// climbing order: the real game started headless on that preferences file moves them once, and the
// level grid shows them on the very levels they were won on, under those levels' new numbers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>
#include <utility>
#include <string>
#include <vector>

#include "core/model/Constants.h"
#include "core/model/LevelNames.h"
#include "core/model/ProgressKeys.h"
#include "core/model/ResultsMove.h"
#include "core/rules/PackManifest.h"
#include "platform/Log.h"
#include "platform/SafeFile.h"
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

// A hard level's number in the first release and its number now, where the two differ.
std::pair<int, int> movedHardLevel(const PackManifest& manifest) {
  const std::vector<std::string>& firstOrder = *manifest.orders.front().levelsOf("hard");
  for (int n = 1; n <= 40; ++n)
    if (shippedIdentity("hard", n) != firstOrder[static_cast<std::size_t>(n - 1)])
      for (int m = 1; m <= 40; ++m)
        if (shippedIdentity("hard", m) == firstOrder[static_cast<std::size_t>(n - 1)]) return {n, m};
  return {0, 0};
}

// A new player's folder has no version until the game writes one; results won in it are of the
// shipped order, so the next start must not take them for the first release's and move them.
TEST(ResultsMoveInGame, ANewPlayersStarsStayOnTheirLevelsAtTheNextStart) {
  plat::EngineLog::setEcho(false);
  const PackManifest manifest = shippedManifest();
  ASSERT_GE(manifest.orders.size(), 2u);
  // Stars on a level whose number the first release gave to another level.
  const int level = movedHardLevel(manifest).first;
  ASSERT_GT(level, 0);
  char pattern[] = "/tmp/pellway-new-player-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::filesystem::path dir = pattern;
  const std::string user = (dir / "user").string();
  const std::string stars = progress::starKey("hard", level);
  ASSERT_EQ(
      e2e::runGameBinary({"--headless", "--user-dir", user, "--pref", stars + "=2"}, (dir / "out.txt").string(), false),
      0);
  ASSERT_EQ(e2e::runGameBinary({"--headless", "--user-dir", user}, (dir / "out.txt").string(), true), 0);
  plat::FilePreferences disk(user);
  EXPECT_EQ(disk.getInt(progress::kPackOrderKey, 0), manifest.current()->version);
  EXPECT_EQ(disk.getInt(stars, 0), 2) << plat::readTextFile((dir / "out.txt").string()).value_or("");
  if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir);
}

// Whether process pid holds a descriptor open on path.
bool holdsOpen(pid_t pid, const std::filesystem::path& path) {
  std::error_code ec;
  std::string fds = "/proc/";
  fds += std::to_string(pid);
  fds += "/fd";
  for (const auto& fd : std::filesystem::directory_iterator(fds, ec))
    if (std::filesystem::read_symlink(fd.path(), ec) == path) return true;
  return false;
}

// Two copies started at once on a first-release file. The test stands in for the copy that gets the
// store's lock first: while it holds the lock, the real game has read the old file and waits; the
// test then writes what that first copy leaves, the results moved and one of them bettered since.
// The waiting copy must take that in and move nothing, not move the old file it read before and
// save those old values over the better ones.
TEST(ResultsMoveInGame, ACopyStartedOnTheOldFileAsAnotherMovedItKeepsWhatThatCopySavedSince) {
  plat::EngineLog::setEcho(false);
  const PackManifest manifest = shippedManifest();
  ASSERT_GE(manifest.orders.size(), 2u);
  const auto [oldNumber, newNumber] = movedHardLevel(manifest);
  ASSERT_GT(newNumber, 0) << "no hard level changed its number";

  char pattern[] = "/tmp/pellway-move-lock-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::filesystem::path dir = pattern;
  const std::string oldFile = "{\"" + progress::starKey("hard", oldNumber) + "\": 1, \"" +
                              progress::completedKey("hard", oldNumber) + "\": 1, \"" +
                              progress::unlockKey("hard", oldNumber) + "\": 1}\n";
  std::string why;
  ASSERT_TRUE(plat::replaceFileAtomically((dir / "prefs.json").string(), oldFile, why)) << why;

  // What the first copy leaves: the same file moved, then the level won again with three stars.
  const std::filesystem::path scratch = dir / "first-copy";
  std::filesystem::create_directory(scratch);
  ASSERT_TRUE(plat::replaceFileAtomically((scratch / "prefs.json").string(), oldFile, why)) << why;
  plat::FilePreferences firstCopy(scratch.string());
  ASSERT_TRUE(progress::moveResultsToShippedOrder(firstCopy, manifest, Constants::Difficulty).changed);
  firstCopy.setInt(progress::starKey("hard", newNumber), 3);
  firstCopy.setInt("FirstCopy", 1);
  ASSERT_TRUE(firstCopy.flush());
  const std::optional<std::string> firstCopyText = plat::readTextFile(scratch / "prefs.json");
  ASSERT_TRUE(firstCopyText);

  auto lock = std::make_unique<plat::FolderLock>((dir / "prefs.lock").string(), 0);
  ASSERT_TRUE(lock->held());
  const pid_t game = e2e::startProgram(e2e::gameBinaryPath(), {"--headless", "--user-dir", dir.string()},
                                       (dir / "out.txt").string(), false);
  ASSERT_GT(game, 0);
  // The copy waits on the lock once it holds the lock file open across two looks; the start-up's
  // brief look at it, before the file is read, is over long before the second.
  const std::filesystem::path lockFile = dir / "prefs.lock";
  bool waiting = false;
  for (int look = 0; look < 400 && !waiting; ++look) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    if (!holdsOpen(game, lockFile)) continue;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    waiting = holdsOpen(game, lockFile);
  }
  ASSERT_TRUE(waiting) << "the game never waited on the store's lock";
  ASSERT_TRUE(plat::replaceFileAtomically((dir / "prefs.json").string(), *firstCopyText, why)) << why;
  lock.reset();
  ASSERT_EQ(e2e::waitProgram(game), 0) << plat::readTextFile(dir / "out.txt").value_or("");

  plat::FilePreferences disk(dir.string());
  EXPECT_EQ(disk.getInt(progress::starKey("hard", newNumber), 0), 3) << "the first copy's better stars were lost";
  EXPECT_EQ(disk.getInt("FirstCopy", 0), 1);
  EXPECT_EQ(disk.getInt(progress::kPackOrderKey, 0), manifest.current()->version);
  EXPECT_EQ(disk.getInt(progress::completedKey("hard", newNumber), 0), 1);
  if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace
