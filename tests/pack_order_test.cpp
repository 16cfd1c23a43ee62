// Results follow their levels across pack updates: the manifest of pack orders, the move of a
// player's stored results from an older order to the shipped one (once, whole, bounded), the
// shipped manifest against the shipped files, and pellway-generate keeping the manifest in step
// when it renumbers a pack and when a level is added.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/model/Constants.h"
#include "core/model/LevelNames.h"
#include "core/model/ProgressKeys.h"
#include "core/model/ResultsMove.h"
#include "core/rules/PackManifest.h"
#include "core/rules/TileCatalogueFlags.h"
#include "platform/FilePreferences.h"
#include "platform/TextFile.h"
#include "tests/e2e/headless_game.h"

namespace {

namespace fs = std::filesystem;
using progress::completedKey;
using progress::highestWonKey;
using progress::indexCompletedKey;
using progress::starKey;
using progress::unlockKey;

// A folder of its own under the system's temporary folder, gone afterwards.
struct TempDir {
  fs::path path;
  explicit TempDir(const std::string& tag) {
    static int counter = 0;
    path = fs::temp_directory_path() /
           ("pellway-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// Version 1: easy a b c d, extra2 p q r. Version 2: easy reordered with a new level e inserted,
// extra2 without q and r moved up.
PackManifest fixtureManifest() {
  PackManifest m;
  m.orders.push_back({1, {{"easy", {"a", "b", "c", "d"}}, {"extra2", {"p", "q", "r"}}}});
  m.orders.push_back({2, {{"easy", {"a", "c", "b", "e", "d"}}, {"extra2", {"p", "r"}}}});
  return m;
}
const std::vector<std::string> kPacks = {"easy", "extra2"};

using Values = std::map<std::string, plat::PrefValue>;
Values valuesOf(const plat::Preferences& prefs) {
  Values v;
  for (auto& [key, value] : prefs.all()) v.emplace(key, value);
  return v;
}

TEST(ResultsMove, StarsUnlocksAndWinsGoWithTheirLevelsOnceAndReachDiskTogether) {
  TempDir dir("results-move");
  {
    // A first-release store: no version key. Easy a, b, c won, d open; extra2 q and r won.
    plat::FilePreferences prefs(dir.path.string());
    const std::map<std::string, int> stored = {
        {starKey("easy", 1), INT_MAX},  // an edited value moves as it is: bounding it is the reader's
        {starKey("easy", 2), 3},
        {starKey("easy", 3), 1},
        {starKey("easy", 4), 2},
        {unlockKey("easy", 1), 1},
        {unlockKey("easy", 2), 1},
        {unlockKey("easy", 3), 1},
        {unlockKey("easy", 4), 1},
        {completedKey("easy", 1), 1},
        {completedKey("easy", 2), 1},
        {completedKey("easy", 3), 1},
        {indexCompletedKey(0, 1), 1},
        {indexCompletedKey(0, 2), 1},
        {indexCompletedKey(0, 3), 1},
        {highestWonKey("easy"), 3},
        {"SelectedLevel", 2},
        {starKey("extra2", 2), 3},
        {starKey("extra2", 3), 2},
        {completedKey("extra2", 2), 1},
        {completedKey("extra2", 3), 1},
        {indexCompletedKey(4, 3), 1},
        {highestWonKey("extra2"), 3},
        {starKey("easy", 99), 3},
        {"soundon", 0},
    };
    for (const auto& [key, value] : stored) prefs.setInt(key, value);
    prefs.setString("SelectedDifficulty", "easy");
    ASSERT_TRUE(prefs.flush());
  }
  plat::FilePreferences prefs(dir.path.string());
  const progress::ResultsMove move = progress::moveResultsToShippedOrder(prefs, fixtureManifest(), kPacks);
  EXPECT_EQ(move.from, 1);
  EXPECT_EQ(move.to, 2);
  EXPECT_TRUE(move.changed);
  ASSERT_TRUE(prefs.flush());

  // New easy numbers: a 1, c 2, b 3, e 4 (new), d 5. extra2: p 1, r 2; q is gone with its results.
  const Values expected = {
      {starKey("easy", 1), INT_MAX},
      {starKey("easy", 2), 1},
      {starKey("easy", 3), 3},
      {starKey("easy", 5), 2},
      {unlockKey("easy", 1), 1},
      {unlockKey("easy", 2), 1},
      {unlockKey("easy", 3), 1},
      {unlockKey("easy", 5), 1},
      {unlockKey("easy", 4), 1},  // the inserted level follows a won one, so it is open
      {completedKey("easy", 1), 1},
      {completedKey("easy", 2), 1},
      {completedKey("easy", 3), 1},
      {indexCompletedKey(0, 1), 1},
      {indexCompletedKey(0, 2), 1},
      {indexCompletedKey(0, 3), 1},
      {highestWonKey("easy"), 3},
      {"SelectedLevel", 3},
      {"SelectedDifficulty", std::string("easy")},
      {starKey("extra2", 2), 2},
      {completedKey("extra2", 2), 1},
      {indexCompletedKey(4, 2), 1},
      {highestWonKey("extra2"), 2},
      {starKey("easy", 99), 3},
      {"soundon", 0},
      {progress::kPackOrderKey, 2},
  };
  EXPECT_EQ(valuesOf(plat::FilePreferences(dir.path.string())), expected) << "on disk after the one save";

  // Once only: the next start finds the shipped version and changes nothing.
  const progress::ResultsMove again = progress::moveResultsToShippedOrder(prefs, fixtureManifest(), kPacks);
  EXPECT_FALSE(again.changed);
  EXPECT_EQ(again.from, 2);
  EXPECT_EQ(valuesOf(prefs), expected);
}

TEST(ResultsMove, AVersionTheManifestDoesNotKnowMovesNothing) {
  struct Case {
    const char* what;
    std::optional<plat::PrefValue> version;
    bool moves;
  };
  const Case cases[] = {
      {"no key: the first release", std::nullopt, true},
      {"the first version", plat::PrefValue(1), true},
      {"the shipped version", plat::PrefValue(2), false},
      {"a newer game's", plat::PrefValue(3), false},
      {"negative", plat::PrefValue(-1), false},
      {"the largest integer", plat::PrefValue(INT_MAX), false},
      {"the smallest integer", plat::PrefValue(INT_MIN), false},
      {"a float", plat::PrefValue(1.0f), false},
      {"a text", plat::PrefValue(std::string("1")), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir("results-version");
    plat::FilePreferences prefs(dir.path.string());
    prefs.setInt(starKey("easy", 2), 3);
    prefs.setInt("SelectedLevel", INT_MIN);
    prefs.setString("SelectedDifficulty", "easy");
    prefs.setInt(highestWonKey("easy"), INT_MAX);
    if (c.version) {
      if (const auto* i = std::get_if<std::int32_t>(&*c.version))
        prefs.setInt(progress::kPackOrderKey, *i);
      else if (const auto* f = std::get_if<float>(&*c.version))
        prefs.setFloat(progress::kPackOrderKey, *f);
      else
        prefs.setString(progress::kPackOrderKey, std::get<std::string>(*c.version));
    }
    const Values before = valuesOf(prefs);
    const progress::ResultsMove move = progress::moveResultsToShippedOrder(prefs, fixtureManifest(), kPacks);
    EXPECT_EQ(move.changed, c.moves);
    if (c.moves) {
      EXPECT_EQ(prefs.getInt(starKey("easy", 3), 0), 3);
      EXPECT_FALSE(prefs.hasKey(starKey("easy", 2)));
      EXPECT_EQ(prefs.getInt(progress::kPackOrderKey, 0), 2);
      // Out-of-range stored numbers are not level numbers: left as they are.
      EXPECT_EQ(prefs.getInt("SelectedLevel", 0), INT_MIN);
      EXPECT_EQ(prefs.getInt(highestWonKey("easy"), 0), INT_MAX);
    } else {
      EXPECT_EQ(valuesOf(prefs), before) << "results already in the shipped order, or of an order not known, stay";
    }
  }
}

TEST(PackManifest, ReadsWhatItWritesAndRefusesWhatCannotBeAManifest) {
  const PackManifest m = fixtureManifest();
  const auto back = parsePackManifest(writePackManifest(m));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->orders.size(), 2u);
  EXPECT_EQ(back->orders[1].packs, m.orders[1].packs);
  EXPECT_EQ(back->current()->version, 2);
  const std::string tooMany = "{\"orders\":[{\"version\":1,\"packs\":{\"easy\":[" + [] {
    std::string ids;
    for (std::size_t i = 0; i <= kMaxLevelsPerPack; ++i) ids += (i ? ",\"" : "\"") + std::to_string(i) + "\"";
    return ids;
  }() + "]}}]}";
  for (const std::string& bad :
       {std::string("[]"), std::string("{}"), std::string("{\"orders\":{}}"),
        std::string("{\"orders\":[{\"version\":0,\"packs\":{}}]}"),
        std::string("{\"orders\":[{\"version\":2,\"packs\":{}},{\"version\":2,\"packs\":{}}]}"),
        std::string("{\"orders\":[{\"version\":1.5,\"packs\":{}}]}"),
        std::string("{\"orders\":[{\"version\":1,\"packs\":{\"easy\":[\"a\",\"a\"]}}]}"),
        std::string("{\"orders\":[{\"version\":1,\"packs\":{\"easy\":[\"\"]}}]}"),
        std::string("{\"orders\":[{\"version\":1,\"packs\":{\"easy\":[7]}}]}"), tooMany}) {
    std::string why;
    EXPECT_FALSE(parsePackManifest(bad, &why)) << bad.substr(0, 80);
    EXPECT_FALSE(why.empty());
  }
}

const TileCatalogueFlags& catalogue() {
  static const TileCatalogueFlags c = *loadTileCatalogue(std::string(PELLWAY_SOURCE_ASSETS) + "/tiles.json");
  return c;
}

std::string identityOfFile(const std::string& path) {
  const auto read = readLevelFile(*plat::readTextFile(path), catalogue().flags);
  return read.level ? levelIdentity(*read.level) : "<" + read.problem + ">";
}

// The shipped manifest's last order is the shipped files' order; every earlier one holds the same
// levels (the renumbering into climbing order moved levels, it added or dropped none).
TEST(PackManifest, TheShippedOrderIsTheShippedFiles) {
  const std::string assets = PELLWAY_SOURCE_ASSETS;
  const auto text = plat::readTextFile(assets + "/Levels/packs.json");
  ASSERT_TRUE(text);
  std::string why;
  const auto manifest = parsePackManifest(*text, &why);
  ASSERT_TRUE(manifest) << why;
  ASSERT_GE(manifest->orders.size(), 2u);
  EXPECT_EQ(manifest->orders.front().version, 1);
  for (const std::string& pack : Constants::Difficulty) {
    SCOPED_TRACE(pack);
    const auto* shipped = manifest->current()->levelsOf(pack);
    ASSERT_TRUE(shipped);
    std::vector<std::string> files;
    for (const std::string& path : packLevelPaths(assets, pack)) files.push_back(identityOfFile(path));
    EXPECT_EQ(*shipped, files) << "run pellway-generate --record-order after changing a pack";
    for (const PackOrder& o : manifest->orders) {
      const auto* ids = o.levelsOf(pack);
      ASSERT_TRUE(ids);
      EXPECT_EQ(std::multiset<std::string>(ids->begin(), ids->end()),
                std::multiset<std::string>(files.begin(), files.end()))
          << "version " << o.version;
    }
  }
}

// The tool's road: a pack recorded out of climbing order, renumbered by --reorder, then a level
// added and recorded. Results saved under the first order end up on the same levels.
TEST(PackOrderTool, ReorderAndAnAddedLevelRecordWhatMovesTheResults) {
  TempDir assets("pack-order-tool");
  fs::create_directories(assets.path / "Levels/easy");
  fs::copy_file(std::string(PELLWAY_SOURCE_ASSETS) + "/tiles.json", assets.path / "tiles.json");
  // Shipped easy 1, 40 and 2: level 1 stays first, and the 5 x 5 40 climbs after the 4 x 4 2.
  const std::string shipped = std::string(PELLWAY_SOURCE_ASSETS) + "/Levels/easy/";
  const int picked[] = {1, 40, 2};
  for (int k = 0; k < 3; ++k)
    fs::copy_file(shipped + levelFileName("easy", picked[k]),
                  assets.path / "Levels/easy" / levelFileName("easy", k + 1));
  auto files = [&] {
    std::vector<std::string> ids;
    for (const std::string& p : packLevelPaths(assets.path.string(), "easy")) ids.push_back(identityOfFile(p));
    return ids;
  };
  const std::vector<std::string> first = files();
  const std::string out = (assets.path / "out.txt").string();
  auto generate = [&](std::vector<std::string> args) {
    args.insert(args.end(), {"--assets", assets.path.string()});
    return e2e::runProgram(e2e::toolBinaryPath("pellway-generate"), args, out, false);
  };
  ASSERT_EQ(generate({"--record-order"}), 0) << plat::readTextFile(out).value_or("");
  ASSERT_EQ(generate({"--reorder", "easy"}), 0) << plat::readTextFile(out).value_or("");
  const std::vector<std::string> reordered = files();
  EXPECT_EQ(reordered, (std::vector<std::string>{first[0], first[2], first[1]}));
  // A level added at the end, as a designer would, then recorded.
  fs::copy_file(shipped + levelFileName("easy", 3), assets.path / "Levels/easy" / levelFileName("easy", 4));
  ASSERT_EQ(generate({"--record-order"}), 0) << plat::readTextFile(out).value_or("");
  // Recorded again unchanged: no new version.
  ASSERT_EQ(generate({"--record-order"}), 0);
  EXPECT_NE(plat::readTextFile(out).value_or("").find("unchanged, version 3"), std::string::npos)
      << *plat::readTextFile(out);

  const auto manifest = parsePackManifest(*plat::readTextFile((assets.path / "Levels/packs.json").string()));
  ASSERT_TRUE(manifest);
  ASSERT_EQ(manifest->orders.size(), 3u);
  EXPECT_EQ(*manifest->orders[0].levelsOf("easy"), first);
  EXPECT_EQ(*manifest->orders[1].levelsOf("easy"), reordered);
  EXPECT_EQ(manifest->current()->levelsOf("easy")->size(), 4u);

  // Stars won on the first order's levels 2 and 3, saved before any version was recorded.
  TempDir user("pack-order-user");
  plat::FilePreferences prefs(user.path.string());
  prefs.setInt(starKey("easy", 2), 3);
  prefs.setInt(starKey("easy", 3), 1);
  ASSERT_TRUE(progress::moveResultsToShippedOrder(prefs, *manifest, {"easy"}).changed);
  const std::vector<std::string>& now = *manifest->current()->levelsOf("easy");
  for (int oldNumber : {2, 3}) {
    const auto at = std::find(now.begin(), now.end(), first[static_cast<std::size_t>(oldNumber - 1)]);
    ASSERT_NE(at, now.end());
    EXPECT_EQ(prefs.getInt(starKey("easy", static_cast<int>(at - now.begin()) + 1), 0), oldNumber == 2 ? 3 : 1);
  }
  EXPECT_EQ(prefs.getInt(starKey("easy", 4), 0), 0) << "the added level has no result";
}

}  // namespace
