// Tiles, the catalogue's id look-up, placing tiles, level files and pack counts, the fly-off curve.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "core/model/PackProgress.h"
#include "core/model/LevelChoice.h"
#include "core/model/ProgressKeys.h"
#include "core/model/Constants.h"
#include "core/model/CoreManager.h"
#include "core/model/Level.h"
#include "core/model/LevelManager.h"
#include "core/model/MiniSpline.h"
#include "core/model/Tile.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "platform/FileDataFolder.h"
#include "platform/Log.h"
#include "tests/engine_fakes.h"

using eng::GameObject;
using eng::Vec3;

namespace {

// Pins the model's rules against a fake platform and a real temporary folder. A test usually calls
// catalogue() first: a template's place in that list is its tile id, which look-up, spawning and
// level loading then work with. Shipped levels are read from the fake resources, while written
// ones go through the data folder. Grids are stored column by column from the bottom left, so cell
// (x, y) has number x * side + y. The two manager Instance pointers outlive a test, so SetUp
// clears them before building a new world. The key, curve and pack-progress tests further down do
// without this fixture.
class CoreModelTest : public ::testing::Test {
 protected:
  fake::Platform fakes;
  std::filesystem::path dataDir;
  std::unique_ptr<plat::FileDataFolder> data;
  std::unique_ptr<eng::World> world;
  CoreManager* core = nullptr;

  void SetUp() override {
    plat::EngineLog::setEcho(false);
    // The first manager to appear claims Instance and a later one destroys itself, so a pointer
    // left by an earlier test would make this test's manager the duplicate.
    CoreManager::Instance = nullptr;
    LevelManager::Instance = nullptr;
    // The test's name is part of the path, so tests of this fixture do not read each other's level
    // files.
    dataDir = std::filesystem::temp_directory_path() /
              ("pellway-model-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short skips TearDown and leaves its folder behind; stale files would
    // upset the test that counts what the folder holds.
    std::filesystem::remove_all(dataDir);
    data = std::make_unique<plat::FileDataFolder>(dataDir.string());
    // The platform gets a bare pointer while the fixture keeps ownership, so data has to outlive
    // the world. It is set before the world is built on that platform.
    fakes.platform.data = data.get();
    world = std::make_unique<eng::World>(fakes.platform);
  }
  void TearDown() override {
    // The world goes first, while the data folder object and the fakes it was built on still
    // exist; only then is the directory deleted.
    world.reset();
    std::filesystem::remove_all(dataDir);
  }

  // A catalogue of templates with these names; template i has its flags set from i so that the
  // right entry can be told apart.
  CoreManager* catalogue(const std::vector<std::string>& names) {
    std::vector<GameObject*> templates;
    for (std::size_t i = 0; i < names.size(); ++i) {
      GameObject* t = eng::createTemplate(names[i]);
      // The low three bits of the index become the flags: template 5 (binary 101) has top and
      // right set and left clear. The pattern repeats after eight templates, so 8 looks like 0.
      t->addComponentConfigured<Tile>([i](Tile& tile) {
        tile.top = (i & 1) != 0;
        tile.left = (i & 2) != 0;
        tile.right = (i & 4) != 0;
      });
      templates.push_back(t);
    }
    GameObject* o = eng::createObject("CoreManager");
    // The order of names is kept, which is what makes names[i] the template for tile id i.
    return o->addComponentConfigured<CoreManager>([&](CoreManager& c) { c.Tiles = templates; });
  }
};

TEST_F(CoreModelTest, TileIndexComesFromTheNameBeforeTheFirstParenthesis) {
  core = catalogue({"Empty", "Pipe", "Pipe ", "Dup", "Dup", "Cap"});
  struct Case {
    const char* copyName;
    int id;
  };
  const Case cases[] = {
      {"Pipe(Clone)", 1},        {"Pipe", 1},
      {"Pipe(Clone)(Clone)", 1}, {"Pipe (Clone)", 2},  // the blank before "(" only matches a template ending in a blank
      {"Cap (Clone)", -1},                             // ... and there is no "Cap "
      {"Dup(Clone)", 3},                               // duplicates resolve to the lower index
      {"Missing(Clone)", -1},    {"pipe(Clone)", -1},  // case-sensitive
  };
  for (const Case& c : cases) {
    GameObject* copy = eng::createObject(c.copyName);
    EXPECT_EQ(core->GetTileIndex(copy), c.id) << c.copyName;
  }
}

TEST_F(CoreModelTest, TilePropertyIndexWrapsAroundTheCatalogue) {
  core = catalogue({"Empty", "A", "B", "C", "D", "E"});
  EXPECT_EQ(core->GetTilePropertyAt(2), core->Tiles[2]->getComponent<Tile>());
  // With six templates, 8 wraps to 8 - 6 = 2. The pointers are compared, so this must be the very
  // component of template 2 and not one with equal flags.
  EXPECT_EQ(core->GetTilePropertyAt(6 + 2), core->Tiles[2]->getComponent<Tile>());
  EXPECT_EQ(core->GetTilePropertyAt(0), core->Tiles[0]->getComponent<Tile>());
}

TEST_F(CoreModelTest, TileInitializeTakesAGivenIndexOrResolvesItsName) {
  core = catalogue({"Empty", "Pipe"});
  GameObject* copy = eng::instantiate(*core->Tiles[1], Vec3{}, nullptr);
  Tile* tile = copy->getComponent<Tile>();
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->ID, -1);  // a copy is unresolved until initialised
  // -1 asks for the look-up by name: the copy is called "Pipe(Clone)", which resolves to 1.
  tile->Initialize(-1);
  EXPECT_EQ(tile->ID, 1);
  // Any check against the catalogue would show here: 7 lies far outside its two entries and is
  // still stored as given.
  tile->Initialize(7);
  EXPECT_EQ(tile->ID, 7);
}

TEST_F(CoreModelTest, SpawnTileReplacesTheCellAndWritesBackTheResolvedId) {
  core = catalogue({"Empty", "Pipe", "Pipe ", "Dup", "Dup"});
  GameObject* holder = eng::createObject("Holder");
  holder->setWorldPosition({1, 2, 0});
  Board board(3, 0);
  Grid2D<GameObject*> placed(3, nullptr);

  Tile::SpawnTile(board, placed, 1, 2, 1, Vec3{2, 4, 0}, holder);
  GameObject* first = placed.at(1, 2);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "Pipe(Clone)");
  EXPECT_EQ(first->parent(), holder);
  EXPECT_EQ(first->worldPosition(), (Vec3{2, 4, 0}));
  EXPECT_EQ(first->localPosition(), (Vec3{1, 2, 0}));
  EXPECT_EQ(first->getComponent<Tile>()->ID, 1);
  EXPECT_EQ(board.at(1, 2), 1);

  eng::Ref<GameObject> old(first);
  Tile::SpawnTile(board, placed, 1, 2, 4, Vec3{2, 4, 0}, holder);
  EXPECT_TRUE(first->destroyed());
  EXPECT_NE(placed.at(1, 2), first);
  // Template 4 shares its name with template 3, so the copy resolves to 3, and the grid says so.
  EXPECT_EQ(placed.at(1, 2)->getComponent<Tile>()->ID, 3);
  EXPECT_EQ(board.at(1, 2), 3);
  world->runFrame();
  EXPECT_FALSE(old);
  EXPECT_EQ(holder->childCount(), 1);
}

TEST_F(CoreModelTest, CoreManagerIsOneInstanceThatPlacesTheCameraOnce) {
  GameObject* cam = eng::createObject("Main Camera");
  cam->addComponent<eng::Camera>();
  // The depth of -10 is there to be kept: the manager changes x and y to 2.5 and leaves z alone.
  cam->setWorldPosition({0, 0, -10});
  core = catalogue({"Empty"});
  EXPECT_EQ(CoreManager::Instance, core);
  EXPECT_TRUE(core->gameObject().survivesSceneLoad());

  GameObject* second = eng::createObject("CoreManager2");
  // The duplicate is marked destroyed while it is being added, before any frame runs, and Instance
  // goes on pointing at the first manager.
  second->addComponent<CoreManager>();
  EXPECT_TRUE(second->destroyed());
  EXPECT_EQ(CoreManager::Instance, core);

  world->runFrame();
  EXPECT_EQ(cam->worldPosition(), (Vec3{2.5f, 2.5f, -10}));
}

// ---------- level files ----------

TEST_F(CoreModelTest, ShippedLevelBuildsTheBoardByCellNumber) {
  catalogue({"Empty", "A", "B", "C", "D", "E", "F", "G", "H", "I"});
  nlohmann::json file = {
      {"optimumMoves", 4}, {"LevelGrid", 6}, {"GridPos", std::vector<int>(36, 0)}, {"Solution", {7, 8}}};
  file["GridPos"][7] = 8;
  file["GridPos"][6 * 5 + 0] = 9;  // cell (5, 0): the bottom of the rightmost column
  fakes.resources.texts["Levels/medium/Level_medium_3"] = file.dump();

  Level level;
  EXPECT_EQ(Level::Load(level, "medium", 3, false), "");
  ASSERT_TRUE(level.DataLevel.has_value());
  Board board;
  board.load(*level.DataLevel);
  EXPECT_EQ(board.size(), 6);
  EXPECT_EQ(board.at(1, 1), 8);
  EXPECT_EQ(board.at(5, 0), 9);
  EXPECT_EQ(board.at(0, 5), 0);
  EXPECT_EQ(level.DataLevel->optimumMoves, 4);
  EXPECT_EQ(level.DataLevel->Solution, (std::vector<int>{7, 8}));

  // An id the run's catalogue does not hold is refused with the reason, and nothing is kept.
  file["GridPos"][7] = 10;
  fakes.resources.texts["Levels/medium/Level_medium_3"] = file.dump();
  Level damaged;
  EXPECT_EQ(Level::Load(damaged, "medium", 3, false), "cell 7 holds unknown tile id 10");
  EXPECT_FALSE(damaged.DataLevel.has_value());
}

TEST_F(CoreModelTest, MissingOrDamagedLevelLeavesTheRecordUnset) {
  fakes.resources.texts["Levels/easy/Level_easy_2"] = "{ not json";
  for (int number : {1, 2}) {
    Level level;
    Level::Load(level, "easy", number, false);
    EXPECT_FALSE(level.DataLevel.has_value()) << number;
  }
  // The editor's form on a missing file leaves the level as it was.
  Level edited;
  edited.DataLevel.emplace(4);
  edited.DataLevel->GridPos.back() = 3;
  Level::Load(edited, "easy", 9, true);
  ASSERT_TRUE(edited.DataLevel.has_value());
  EXPECT_EQ(edited.DataLevel->LevelGrid, 4);
  EXPECT_EQ(edited.DataLevel->GridPos.back(), 3);
}

TEST_F(CoreModelTest, WriteStoresCellNumberOrderAndASecondWriteReplacesTheFirst) {
  catalogue({"Empty", "A", "B", "C", "D", "E", "F", "G"});
  Level level;
  level.DataLevel.emplace(4);
  Board board(4, 0);
  board.set(0, 0, 5);
  board.set(0, 1, 1);
  board.set(1, 1, 7);
  Level::Write(level, board, "hard", 12);

  const auto path = dataDir / "Level_hard_12.json";
  auto read = [&] {
    std::ifstream in(path);
    return nlohmann::ordered_json::parse(in);
  };
  nlohmann::ordered_json first = read();
  EXPECT_EQ(first["GridPos"], nlohmann::ordered_json({5, 1, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(first["LevelGrid"], 4);
  std::vector<std::string> keys;
  for (auto it = first.begin(); it != first.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"optimumMoves", "LevelGrid", "GridPos", "Solution"}));

  board.set(1, 0, 3);
  level.DataLevel->optimumMoves = 6;
  Level::Write(level, board, "hard", 12);
  EXPECT_EQ(read()["GridPos"], nlohmann::ordered_json({5, 1, 0, 0, 3, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

  Level back;
  Level::Load(back, "hard", 12, true);
  ASSERT_TRUE(back.DataLevel.has_value());
  EXPECT_EQ(back.DataLevel->optimumMoves, 6);
  Board backBoard;
  backBoard.load(*back.DataLevel);
  EXPECT_EQ(backBoard.at(1, 0), 3);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataDir), std::filesystem::directory_iterator()), 1);
}

TEST_F(CoreModelTest, SolutionIsClearedAndAppended) {
  Level level;
  // The solution belongs to the optional record, so the record has to exist before anything is
  // assigned or appended to it.
  level.DataLevel.emplace();
  level.DataLevel->Solution = {1, 2};
  level.ClearSolution();
  level.AppendToSolution(12);
  level.AppendToSolution(7);
  EXPECT_EQ(level.DataLevel->Solution, (std::vector<int>{12, 7}));
}

// ---------- pack counts ----------

TEST_F(CoreModelTest, LevelsOfMatchesExactPackNamesAndOpensEveryFirstLevel) {
  GameObject* o = eng::createObject("LevelManager");
  auto* lm = o->addComponentConfigured<LevelManager>([](LevelManager& m) {
    m.EasyLevels = 40;
    m.MediumLevels = 30;
    m.Extra3Levels = 5;
  });
  EXPECT_EQ(LevelManager::Instance, lm);
  EXPECT_EQ(lm->LevelsOf("easy"), 40);
  EXPECT_EQ(lm->LevelsOf("medium"), 30);
  EXPECT_EQ(lm->LevelsOf("extra3"), 5);
  // The look-up is case-sensitive and an unknown name counts as a pack with no levels, so a caller
  // holding "Easy" must lower-case it first.
  EXPECT_EQ(lm->LevelsOf("Easy"), 0);
  EXPECT_EQ(lm->LevelsOf("unknown"), 0);
  // The default passed is 0, so a 1 can only come from a stored value: creating the manager opened
  // level 1 of each listed pack.
  for (const std::string& pack : Constants::Difficulty)
    EXPECT_EQ(fakes.prefs.getInt(progress::unlockKey(pack, 1), 0), 1) << pack;

  // Held by a reference: the duplicate's memory is gone once the frame has swept it.
  eng::Ref<GameObject> second = eng::createObject("LevelManager2");
  second->addComponent<LevelManager>();
  world->runFrame();
  EXPECT_FALSE(second);
  EXPECT_EQ(LevelManager::Instance, lm);
}

// ---------- the fly-off curve ----------

TEST(MiniSplineTest, EvaluatesTheClampedQuadraticThroughNestedLerps) {
  const MiniSpline s({0, 0, 0}, {1, 1, 0}, {2, 0, 0});
  struct Case {
    float completion;
    Vec3 expected;
  };
  const Case cases[] = {{0.5f, {1, 0.5f, 0}}, {0, {0, 0, 0}},  {1, {2, 0, 0}},
                        {2, {2, 0, 0}},       {-1, {0, 0, 0}}, {0.25f, {0.5f, 0.375f, 0}}};
  for (const Case& c : cases) EXPECT_EQ(s.EvalAt(c.completion), c.expected) << c.completion;

  // The three-point form ignores the stored points.
  const MiniSpline other({9, 9, 9}, {8, 8, 8}, {7, 7, 7});
  const Vec3 a{0, 1, 1}, b{3, -2, 1}, c{1, 1, 4};
  for (float t : {0.0f, 0.3f, 0.5f, 0.9f, 1.0f}) EXPECT_EQ(other.EvalAt(t, a, b, c), MiniSpline(a, b, c).EvalAt(t));
  EXPECT_EQ(other.pointA, (Vec3{9, 9, 9}));
}

}  // namespace

namespace {

// Every progress key names one (family, pack, level) and no other: "extra" 21 and "extra2" 1 once
// shared "Levelextra21", so a fresh install showed extra 21 open and a win on extra2 1 starred it.
TEST(ProgressKeys, EveryPackLevelAndFamilyHasAKeyOfItsOwn) {
  std::map<std::string, std::string> owner;
  int collisions = 0;
  auto file = [&](const std::string& key, const std::string& what) {
    // emplace keeps an existing entry, so on a clash the iterator still names the first owner and
    // the message can report both.
    auto [it, fresh] = owner.emplace(key, what);
    if (!fresh) {
      ++collisions;
      ADD_FAILURE() << key << " is both " << it->second << " and " << what;
    }
  };
  for (std::size_t index = 0; index < Constants::Difficulty.size(); ++index) {
    const std::string& pack = Constants::Difficulty[index];
    // This family has no level in its key, so it is filed once per pack, outside the level loop.
    file(progress::highestWonKey(pack), "highest won of " + pack);
    for (int level = 1; level <= 999; ++level) {
      const std::string which = pack + " " + std::to_string(level);
      file(progress::starKey(pack, level), "stars of " + which);
      file(progress::unlockKey(pack, level), "unlock of " + which);
      file(progress::completedKey(pack, level), "completion of " + which);
      // An unlisted pack has index -1. Two packs that both got it would build the same keys here
      // and be reported as a clash.
      file(progress::indexCompletedKey(progress::packIndex(pack), level), "indexed completion of " + which);
    }
  }
  EXPECT_EQ(collisions, 0);
}

// The keys saved games already hold stay as they are; only a pack name ending in a digit gains
// the separator. Unlock and completion keys lower-case the name, star and highest-won keys do not.
TEST(ProgressKeys, SpellingOfEachFamily) {
  // Completion keys need no separator even for "extra2", because the word between name and level
  // already keeps the digits apart.
  const std::pair<std::string, std::string> cases[] = {
      {progress::starKey("easy", 12), "Leveleasy12"},
      {progress::starKey("extra", 21), "Levelextra21"},
      {progress::starKey("extra2", 1), "Levelextra2_1"},
      {progress::starKey("Easy", 3), "LevelEasy3"},
      {progress::unlockKey("easy", 6), "Leveleasy6unlocked"},
      {progress::unlockKey("Medium", 8), "Levelmedium8unlocked"},
      {progress::unlockKey("extra3", 9), "Levelextra3_9unlocked"},
      {progress::completedKey("Easy", 5), "easyCompleted5"},
      {progress::completedKey("extra2", 1), "extra2Completed1"},
      {progress::indexCompletedKey(0, 12), "0Completed12"},
      {progress::indexCompletedKey(-1, 1), "-1Completed1"},
      {progress::highestWonKey("Easy"), "onesignalEasy"},
  };
  for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
  // Unlike LevelsOf, the index look-up ignores case. Unlisted names give -1, which then goes into
  // the key as it is, as in "-1Completed1".
  EXPECT_EQ(progress::packIndex("Easy"), 0);
  EXPECT_EQ(progress::packIndex("extra3"), 5);
  EXPECT_EQ(progress::packIndex("bonus"), -1);
}

// The menus' choice survives a run under the keys saved games hold, and reads back as the kind
// it was chosen as; a test play held over it hides it without writing over it.
TEST(LevelChoiceSelection, EachKindRoundTripsAndATestPlayLeavesTheMenusChoiceAlone) {
  fake::Platform fakes;
  eng::World world(fakes.platform);
  const LevelChoice kinds[] = {LevelChoice::packLevel("medium", 7), LevelChoice::daily(20811),
                               LevelChoice::made("extra3", 2), LevelChoice::friendLevel("3f2a")};
  for (const LevelChoice& chosen : kinds) {
    chosen.select();
    EXPECT_EQ(LevelChoice::selected(), chosen) << chosen.playedPack();
  }
  LevelChoice::packLevel("hard", 4).select();
  EXPECT_EQ(fakes.prefs.getString("SelectedDifficulty", ""), "hard");
  EXPECT_EQ(fakes.prefs.getInt("SelectedLevel", 0), 4);

  LevelChoice::beginTestPlay("easy", 12, 6);
  EXPECT_EQ(LevelChoice::selected(), LevelChoice::testPlay("easy", 12));
  EXPECT_EQ(LevelChoice::testPlayBoardSide(), 6);
  EXPECT_EQ(LevelChoice::selectedPack(), "hard") << "the trial is not written over the menus' choice";
  LevelChoice::endTestPlay();
  EXPECT_EQ(LevelChoice::selected(), LevelChoice::packLevel("hard", 4));
  EXPECT_EQ(LevelChoice::testPlayBoardSide(), 0);
}

// Pack progress as the cards and the level select read it, from what the store holds.
struct PackProgressCase {
  const char* name;
  const char* pack;
  std::map<std::string, int> stored;
  // Expected results; next is a level number counted from 1, with 0 meaning that no open level is
  // left to win.
  int won, stars, next;
};

class PackProgressTest : public ::testing::TestWithParam<PackProgressCase> {
 protected:
  fake::Platform fakes;
  // Declared after fakes because its initialiser uses them; members are destroyed in reverse, so
  // the world also goes first. Each case gets a fixture of its own, and so its own stored values.
  std::unique_ptr<eng::World> world = std::make_unique<eng::World>(fakes.platform);
};

TEST_P(PackProgressTest, CountsWinsStarsAndTheNextLevel) {
  const PackProgressCase& c = GetParam();
  for (const auto& [key, value] : c.stored) fakes.prefs.setInt(key, value);
  const PackProgress p = readPackProgress(c.pack, 5);
  EXPECT_EQ(p.levels, 5);
  EXPECT_EQ(p.won, c.won);
  EXPECT_EQ(p.stars, c.stars);
  EXPECT_EQ(nextLevelToPlay(c.pack, 5), c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, PackProgressTest,
    ::testing::Values(
        PackProgressCase{"fresh", "easy", {{"Leveleasy1unlocked", 1}}, 0, 0, 1},
        PackProgressCase{"three_won",
                         "easy",
                         {{"Leveleasy1unlocked", 1},
                          {"Leveleasy2unlocked", 1},
                          {"Leveleasy3unlocked", 1},
                          {"Leveleasy4unlocked", 1},
                          {"easyCompleted1", 1},
                          {"easyCompleted2", 1},
                          {"easyCompleted3", 1},
                          {"Leveleasy1", 3},
                          {"Leveleasy2", 1},
                          {"Leveleasy3", 2}},
                         3,
                         6,
                         4},
        // A win the board stored under the pack's index counts as well as the dispatcher's key.
        PackProgressCase{
            "board_key_only",
            "medium",
            {{"Levelmedium1unlocked", 1}, {"Levelmedium2unlocked", 1}, {"1Completed1", 1}, {"Levelmedium1", 2}},
            1,
            2,
            2},
        // A damaged or foreign star value is worth three at most; a starless win is still a win.
        PackProgressCase{"clamped_and_starless",
                         "easy",
                         {{"Leveleasy1unlocked", 1},
                          {"Leveleasy2unlocked", 1},
                          {"easyCompleted1", 1},
                          {"easyCompleted2", 1},
                          {"Leveleasy1", 7}},
                         2,
                         3,
                         0},
        // An open level skipped over comes before a later one.
        PackProgressCase{"gap",
                         "easy",
                         {{"Leveleasy1unlocked", 1},
                          {"Leveleasy2unlocked", 1},
                          {"Leveleasy3unlocked", 1},
                          {"easyCompleted1", 1},
                          {"easyCompleted3", 1}},
                         2,
                         0,
                         2},
        // Packs whose name ends in a digit keep their levels apart with "_".
        PackProgressCase{"digit_pack",
                         "extra2",
                         {{"Levelextra2_1unlocked", 1},
                          {"extra2Completed1", 1},
                          {"Levelextra2_1", 3},
                          {"Levelextra21", 1},
                          {"Levelextra2_2unlocked", 1}},
                         1,
                         3,
                         2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
