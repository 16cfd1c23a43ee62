// The designer's whole road through the built binary, in one headless run from a fresh user folder:
// the privacy question, main menu, Create, the example pipe built by taps and palette clicks, scrambled by a drag, proved,
// saved, played in the puzzle scene and won with the solver's slides, and back in the editor. The
// saved file then passes the level tool's check, as every shipped level does.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include <gtest/gtest.h>

#include "core/model/ProgressKeys.h"
#include "tests/e2e/headless_game.h"

namespace {

namespace fs = std::filesystem;

const TileCatalogueFlags& catalogue() {
  static const TileCatalogueFlags c = *loadTileCatalogue(std::string(PELLWAY_SOURCE_ASSETS) + "/tiles.json");
  return c;
}
std::string tile(const std::string& name) { return "click Tile" + std::to_string(catalogue().idOf(name)) + "\n"; }

std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(EditorBinary, FromTheMenuThroughAProvedSaveAndATestPlayWinBackToTheEditor) {
  char pattern[] = "/tmp/pellway-editor-run-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;
  const fs::path user = dir / "user";

  // The board the scramble below leaves, and the solver's answer to it, which the script plays.
  LevelData scrambled(5);
  scrambled.GridPos.assign(25, 0);
  scrambled.GridPos[4] = catalogue().idOf("StartDown");
  scrambled.GridPos[2] = catalogue().idOf("FinishUp");
  scrambled.GridPos[1 * 5 + 3] = catalogue().idOf("PipeVertical");
  scrambled.GridPos[4 * 5 + 0] = catalogue().idOf("Crate");
  const SolveResult answer = solveLevel(scrambled, catalogue().flags);
  ASSERT_EQ(answer.status, SolveStatus::Solved);
  std::string winningDrags;
  for (const SolveMove& m : answer.moves) winningDrags += e2e::dragCellLine(m);

  const std::string script =
      "wait 240\n"
      // A fresh user folder: the privacy question comes first.
      "click ConsentDecline\n"
      "wait 30\n"
      "click Create\n"
      "wait 60\n"
      "tap-cell 0 4\n" +
      tile("StartDown") + "tap-cell 0 3\n" + tile("PipeVertical") + "tap-cell 0 2\n" + tile("FinishUp") +
      "tap-cell 3 0\n" + tile("Crate") +
      "wait 2\n"
      // Usable only now that the pipe reaches the finish: a click on an unusable button fails the run.
      "click EditorScramble\n"
      // Two slides, one of them a detour: the proof stores one.
      "drag-cell 0 3 right\n"
      "drag-cell 3 0 right\n"
      "click EditorScramble\n"
      // The proof runs on its own thread, in real time; Save stays unusable until it is done.
      "wait-for EditorSave 60\n"
      "click EditorSave\n"
      "screenshot " +
      (dir / "editor.png").string() +
      "\n"
      "click EditorTestPlay\n"
      "wait 120\n" +
      winningDrags +
      "wait 600\n"
      "click Next\n"
      "wait 120\n";
  std::ofstream(dir / "script.txt") << script;
  const std::string output = (dir / "output.txt").string();
  const int code = e2e::runGameBinary({"--headless", "--screen", "540x960", "--user-dir", user.string(), "--input",
                                       (dir / "script.txt").string(), "--report", (dir / "report.json").string()},
                                      output, false);
  ASSERT_EQ(code, 0) << readFile(output);

  const auto report = nlohmann::json::parse(readFile(dir / "report.json"));
  EXPECT_EQ(report["scene"], "editor") << "the win screen's Next leads back to the editor";
  EXPECT_EQ(report["events"]["OnLevelWin"], 1);
  for (const std::string& key : {progress::starKey("easy", 1), progress::completedKey("easy", 1),
                                 progress::unlockKey("easy", 2), progress::highestWonKey("easy")})
    EXPECT_FALSE(report["prefs"].contains(key)) << key << " is progress of the shipped pack";
  EXPECT_TRUE(fs::exists(dir / "editor.png"));

  // The saved level: the scrambled board with the proved optimum, accepted by the level tool.
  const fs::path saved = user / "Level_easy_1.json";
  ASSERT_TRUE(fs::exists(saved));
  const auto record = levelDataFromJson(readFile(saved));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->GridPos, scrambled.GridPos);
  EXPECT_EQ(answer.optimum, 1);
  EXPECT_EQ(record->optimumMoves, answer.optimum);
  const std::string checkOutput = (dir / "check.txt").string();
  const int check =
      e2e::runProgram(e2e::toolBinaryPath("pellway-solve"), {"--check", saved.string()}, checkOutput, false);
  EXPECT_EQ(check, 0) << readFile(checkOutput);
  EXPECT_NE(readFile(checkOutput).find("\"optimum\":" + std::to_string(answer.optimum)), std::string::npos)
      << readFile(checkOutput);
  fs::remove_all(dir);
}

}  // namespace
