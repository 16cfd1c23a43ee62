// A sample level of every shipped pack, played to the win on the headless backend: the solver's
// optimal move list becomes drag-cell pointer input through the real puzzle scene, started the way
// the game starts (build index 0, the run-long managers, then "main"). The optimum the solver proves
// has to be the one the game pays three stars for, and each slide the solver plans has to be one the
// board accepts from a finger.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/WinStars.h"
#include "core/model/ProgressKeys.h"
#include "core/rules/LevelData.h"
#include "core/rules/TileCatalogueFlags.h"
#include "core/model/LevelNames.h"
#include "core/solver/LevelFiles.h"
#include "core/solver/Solver.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "tests/e2e/headless_game.h"
#include "ui/LevelSelectObject.h"
#include "platform/TextFile.h"

namespace {

struct PackLevel {
  const char* pack;
  int number;
  const char* why;
};

// One level per pack: mid-pack ones, the level that introduces boosters, and for the largest boards
// one with the longest move list shipped (24 slides). Every frame is drawn by the software
// renderer, so the sample stays small.
const PackLevel kSample[] = {
    {"easy", 20, "4x4, no boosters"},
    {"medium", 1, "the first booster level"},
    {"hard", 20, "6x6"},
    {"extra", 25, "7x7 half of the pack"},
    {"extra2", 20, "7x7"},
    {"extra3", 30, "8x8, a longest move list"},
};

void PrintTo(const PackLevel& c, std::ostream* os) { *os << c.pack << " " << c.number; }

class PackReplay : public ::testing::TestWithParam<PackLevel> {
 protected:
  void SetUp() override {
    game_ = std::make_unique<e2e::HeadlessGame>(
        e2e::HeadlessGameOptions("packs-e2e").chooseLevel(GetParam().pack, GetParam().number));
  }
  void TearDown() override { game_.reset(); }

  eng::World& world() { return game_->world(); }
  void frames(int n) { game_->frames(n); }
  // Script lines through the same input road a player's pointer takes.
  void play(const std::string& script) { ASSERT_TRUE(game_->play(script, 100)); }

  std::unique_ptr<e2e::HeadlessGame> game_;
};

TEST_P(PackReplay, SolverMovesWinWithThreeStars) {
  const PackLevel& c = GetParam();
  SCOPED_TRACE(std::string(c.pack) + " " + std::to_string(c.number) + " (" + c.why + ")");
  const std::string assets = PELLWAY_SOURCE_ASSETS;
  const auto catalogue = loadTileCatalogue(assets + "/tiles.json");
  ASSERT_TRUE(catalogue);
  const auto text = plat::readTextFile(assets + "/Levels/" + c.pack + "/" + levelFileName(c.pack, c.number));
  ASSERT_TRUE(text);
  const auto level = levelDataFromJson(*text);
  ASSERT_TRUE(level);
  const SolveResult solved = solveLevel(*level, catalogue->flags);
  ASSERT_EQ(solved.status, SolveStatus::Solved);
  ASSERT_EQ(solved.optimum, level->optimumMoves);
  ASSERT_EQ(static_cast<int>(solved.moves.size()), solved.optimum);

  game_->start();
  game_->settleIn("main");
  ASSERT_EQ(world().activeSceneName(), "main");
  GameManager* gm = GameManager::instance;
  ASSERT_NE(gm, nullptr);
  frames(1);  // the scene's start() reads the chosen level
  ASSERT_EQ(gm->Difficulty, c.pack);
  ASSERT_EQ(gm->LevelNumber, c.number);
  ASSERT_EQ(gm->GridSize, level->LevelGrid);
  for (int i = 0; i < 600 && gm->levelBeginAnim; ++i) frames(1);
  ASSERT_FALSE(gm->levelBeginAnim);

  // Each slide is waited for only as long as it runs, so a long move list stays quick to replay.
  for (std::size_t k = 0; k < solved.moves.size(); ++k) {
    const SolveMove& m = solved.moves[k];
    const std::string line = e2e::dragCellLine(m);
    SCOPED_TRACE("move " + std::to_string(k + 1) + ": " + line);
    ASSERT_FALSE(gm->ballRun.ballAnim) << "the pipe closed before the last move";
    const int id = gm->board.at(m.fromX, m.fromY);
    ASSERT_NO_FATAL_FAILURE(play(line));
    for (int i = 0; i < 120 && (gm->slide.tileAnim || gm->slide.movetileDelay); ++i) frames(1);
    ASSERT_EQ(gm->movesCount, static_cast<int>(k + 1)) << "the board refused the slide";
    ASSERT_EQ(gm->board.at(m.fromX, m.fromY), 0) << "the cell the tile left must be empty";
    ASSERT_EQ(gm->board.at(m.toX, m.toY), id) << "a different tile arrived";
  }

  // The last slide closes the pipe and the ball sets off; a player in a hurry speeds it up. Then
  // the board flies off and the win screen opens.
  ASSERT_TRUE(gm->ballRun.ballAnim) << "the solver's moves did not close the pipe";
  ASSERT_NO_FATAL_FAILURE(play("click FastForward\n"));
  ASSERT_NE(gm->winScreen, nullptr);
  int waited = 0;
  for (; waited < 3000 && !gm->winScreen->activeInHierarchy(); ++waited) frames(1);
  ASSERT_TRUE(gm->winScreen->activeInHierarchy()) << "no win after " << waited << " frames";
  EXPECT_EQ(gm->movesCount, level->optimumMoves);
  EXPECT_EQ(eng::Prefs::getInt(progress::starKey(c.pack, c.number)), 3);

  // The win screen's star row fills from the stored result during its opening animation.
  WinStars* row = gm->winScreen->getComponentInChildren<WinStars>();
  ASSERT_NE(row, nullptr);
  auto shown = [row] {
    int n = 0;
    for (eng::GameObject* s : row->stars) n += s && s->activeInHierarchy() ? 1 : 0;
    return n;
  };
  for (int i = 0; i < 120 && shown() < 3; ++i) frames(1);
  EXPECT_EQ(shown(), 3);
}

// Each pack keeps its own progress. "extra" and "extra2" once shared keys: on a fresh install
// extra 21 showed open (extra2 1's unlock key), and winning extra2 1 starred extra 21.
TEST(PackProgress, WinningExtra2OneLeavesExtraTwentyOneAlone) {
  auto solved = e2e::solveShipped("extra2", 1);
  ASSERT_TRUE(solved);
  e2e::HeadlessGame game(e2e::HeadlessGameOptions("pack-keys").screen(360, 640).chooseLevel("extra2", 1));
  game.start();
  ASSERT_TRUE(game.boardReady());
  std::string script;
  for (const SolveMove& m : solved->result.moves) script += e2e::dragCellLine(m) + "wait 12\n";
  ASSERT_TRUE(game.play(script));
  ASSERT_TRUE(game.runUntil([&] { return game.shown("WinScreen") != nullptr; }, 3000)) << "extra2 1 was not won";

  // The level grid of a pack, as the pack screen opens it.
  auto grid = [&](const std::string& pack) {
    eng::Prefs::setString("SelectedDifficulty", pack);
    game.world().loadSceneNow("level_select");
    game.frames(2);
  };
  auto button = [&](const std::string& number) -> LevelSelectObject* {
    for (eng::GameObject* o : game.world().sceneObjects())
      if (o->name() == number && o->activeInHierarchy())
        if (auto* l = o->getComponentInChildren<LevelSelectObject>()) return l;
    return nullptr;
  };
  grid("extra");
  ASSERT_NE(button("21"), nullptr);
  EXPECT_EQ(button("21")->levelNumberText, nullptr) << "extra 21 is open on a fresh install";
  EXPECT_EQ(button("21")->starNumber, 0);
  ASSERT_NE(button("1"), nullptr);
  EXPECT_EQ(button("1")->starNumber, 0) << "extra 1 has stars it never earned";
  grid("extra2");
  ASSERT_TRUE(button("1") && button("2"));
  EXPECT_EQ(button("1")->starNumber, 3);
  EXPECT_NE(button("2")->levelNumberText, nullptr) << "winning extra2 1 did not open extra2 2";
  EXPECT_EQ(button("3")->levelNumberText, nullptr);
}

INSTANTIATE_TEST_SUITE_P(ShippedPacks, PackReplay, ::testing::ValuesIn(kSample),
                         [](const ::testing::TestParamInfo<PackLevel>& info) {
                           return std::string(info.param.pack) + "_" + std::to_string(info.param.number);
                         });

// The README's level table, rewritten by the table tool from the shipped files, must come out as it
// is committed: a regenerated pack with a stale table fails here. The timing columns and lines
// differ from run to run and machine to machine, so only what the files decide is compared.
const std::string kTableTool = std::string(PELLWAY_BINARY_DIR) + "/tools/pellway-level-table";

int runTool(const std::string& args) {
  const int status = std::system((kTableTool + " " + args + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Rows of the table between the markers, each cut to its first `columns` cells.
std::vector<std::string> tableRows(const std::string& markdown, int columns) {
  const auto b = markdown.find("<!-- level-table:begin -->");
  const auto e = markdown.find("<!-- level-table:end -->");
  if (b == std::string::npos || e == std::string::npos) return {};
  std::istringstream in(markdown.substr(b, e - b));
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("| ", 0) != 0) continue;
    std::size_t at = 0;
    for (int c = 0; c < columns && at != std::string::npos; ++c) at = line.find('|', at + 1);
    rows.push_back(line.substr(0, at));
  }
  return rows;
}

class LevelTable : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("pellway-level-table-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    ASSERT_TRUE(std::filesystem::exists(kTableTool)) << kTableTool;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(LevelTable, ReadmeTableIsWhatTheToolWritesFromTheShippedLevels) {
  const std::filesystem::path readme = std::filesystem::path(PELLWAY_SOURCE_ASSETS).parent_path() / "README.md";
  const auto committed = plat::readTextFile(readme.string());
  ASSERT_TRUE(committed);
  const std::string copy = (dir_ / "README.md").string();
  std::filesystem::copy_file(readme, copy);
  ASSERT_EQ(runTool("--assets '" + std::string(PELLWAY_SOURCE_ASSETS) + "' --doc '" + copy + "'"), 0);
  const auto rewritten = plat::readTextFile(copy);
  ASSERT_TRUE(rewritten);
  // Pack, levels, boards, optimum range, median, boosters, band.
  const auto expected = tableRows(*rewritten, 7);
  ASSERT_EQ(expected.size(), 7u) << "header and six packs";
  EXPECT_EQ(tableRows(*committed, 7), expected)
      << "refresh it: pellway-level-table --counts app/scenes/LevelCounts.h --doc README.md";
  // Only the marked part changes.
  const std::string tail = "<!-- level-table:end -->";
  EXPECT_EQ(rewritten->substr(0, rewritten->find("<!-- level-table:begin -->")),
            committed->substr(0, committed->find("<!-- level-table:begin -->")));
  EXPECT_EQ(rewritten->substr(rewritten->find(tail)), committed->substr(committed->find(tail)));
}

// The renumbering tool moves whole files into the climbing order and changes no byte of a level:
// easy levels 1, 5, 3 and 2 (the shipped pack is in order, so their order is known) come back as
// 1, 2, 3, 5; a second run finds nothing to do; an unreadable level stops it before any file moves.
TEST_F(LevelTable, ReorderMovesWholeFilesIntoTheClimbingOrder) {
  const std::string generate = std::string(PELLWAY_BINARY_DIR) + "/tools/pellway-generate";
  ASSERT_TRUE(std::filesystem::exists(generate)) << generate;
  const std::filesystem::path assets = PELLWAY_SOURCE_ASSETS;
  const std::filesystem::path pack = dir_ / "Levels" / "easy";
  std::filesystem::create_directories(pack);
  std::filesystem::copy_file(assets / "tiles.json", dir_ / "tiles.json");
  auto shipped = [&](int n) {
    return plat::readTextFile((assets / "Levels" / "easy" / levelFileName("easy", n)).string()).value_or("");
  };
  auto placed = [&](int n) { return plat::readTextFile((pack / levelFileName("easy", n)).string()).value_or(""); };
  const int given[] = {1, 5, 3, 2};
  for (int k = 0; k < 4; ++k) std::ofstream(pack / levelFileName("easy", k + 1), std::ios::binary) << shipped(given[k]);
  auto reorder = [&] {
    const int status =
        std::system((generate + " --reorder easy --assets '" + dir_.string() + "' >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  ASSERT_EQ(reorder(), 0);
  const int expected[] = {1, 2, 3, 5};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(placed(k + 1), shipped(expected[k])) << "level " << k + 1;
  EXPECT_FALSE(std::filesystem::exists(pack / levelFileName("easy", 5)));
  ASSERT_EQ(reorder(), 0);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(placed(k + 1), shipped(expected[k])) << "second run, level " << k + 1;

  std::ofstream(pack / levelFileName("easy", 2), std::ios::binary | std::ios::trunc) << shipped(5);
  std::ofstream(pack / levelFileName("easy", 4), std::ios::binary | std::ios::trunc) << "{ not a level";
  EXPECT_NE(reorder(), 0);
  EXPECT_EQ(placed(2), shipped(5)) << "a refused run moved a file";
  EXPECT_EQ(placed(4), "{ not a level");
  for (const auto& entry : std::filesystem::directory_iterator(pack))
    EXPECT_EQ(entry.path().extension(), ".json") << entry.path();
}

TEST_F(LevelTable, FileWithoutItsMarkersIsLeftAlone) {
  const std::string noMarkers = "# Notes\n\nNo table here.\n";
  const std::string onlyBegin = "<!-- level-table:begin -->\nold\n";
  for (const std::string& text : {noMarkers, onlyBegin}) {
    const std::string path = (dir_ / "notes.md").string();
    std::ofstream(path, std::ios::trunc) << text;
    const std::string counts = (dir_ / "counts.h").string();
    EXPECT_NE(runTool("--doc '" + path + "' --counts '" + counts + "'"), 0) << text;
    EXPECT_EQ(plat::readTextFile(path).value_or(""), text);
    EXPECT_FALSE(std::filesystem::exists(counts)) << "nothing is written when the table has nowhere to go";
  }
}

}  // namespace

namespace {

// The shipped catalogue's curves are what the baking tool makes of its tiles: --check passes on
// it, and fails (leaving the file alone) once one point of one curve is off.
TEST(CurveBaking, ShippedCatalogueIsWhatTheToolBakes) {
  const std::string tool = std::string(PELLWAY_BINARY_DIR) + "/tools/pellway-bake-curves";
  ASSERT_TRUE(std::filesystem::exists(tool)) << tool;
  const std::string shipped = std::string(PELLWAY_SOURCE_ASSETS) + "/tiles.json";
  auto check = [&](const std::string& file) {
    const int status = std::system((tool + " --check " + file + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(check(shipped), 0);

  const auto dir = std::filesystem::temp_directory_path() / ("pellway-bake-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string copy = (dir / "tiles.json").string();
  std::string text = plat::readTextFile(shipped).value_or("");
  const auto at = text.find("\"points\"");
  ASSERT_NE(at, std::string::npos);
  const auto digit = text.find_first_of("123456789", at);
  ASSERT_NE(digit, std::string::npos);
  text[digit] = text[digit] == '9' ? '8' : static_cast<char>(text[digit] + 1);
  std::ofstream(copy, std::ios::binary) << text;
  EXPECT_EQ(check(copy), 1);
  EXPECT_EQ(plat::readTextFile(copy).value_or(""), text) << "--check wrote the file";
  std::filesystem::remove_all(dir);
}

}  // namespace
