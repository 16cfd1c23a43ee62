// A level a friend sent, opened from the command line in a fresh user folder: the game starts
// straight into it, a win keeps its stars under the level's own key and no pack's keys, and the
// code's claimed optimum is proved again rather than trusted.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "core/rules/LevelCode.h"
#include "tests/e2e/headless_game.h"

namespace fs = std::filesystem;

namespace {

struct GameRun {
  int exitCode = -1;
  nlohmann::json report;
  std::string output;
};

GameRun runWithCode(const std::string& code, const std::string& script) {
  char pattern[] = "/tmp/pellway-friend-XXXXXX";
  if (!::mkdtemp(pattern)) return {};
  const std::string dir = pattern;
  std::ofstream(dir + "/s.txt") << script;
  GameRun run;
  run.exitCode = e2e::runGameBinary({"--headless", "--screen", "360x640", "--open-level", code, "--input",
                                     dir + "/s.txt", "--report", dir + "/r.json", "--user-dir", dir + "/user"},
                                    dir + "/output.txt", false);
  std::ifstream out(dir + "/output.txt");
  run.output.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
  std::ifstream in(dir + "/r.json");
  run.report = nlohmann::json::parse(in, nullptr, false);
  fs::remove_all(dir);
  return run;
}

}  // namespace

TEST(FriendLevel, OpenedFromTheCommandLineWonAndKeptUnderItsOwnKey) {
  auto solved = e2e::solveShipped("easy", 1);
  ASSERT_TRUE(solved);
  // The same layout as easy 1, so its stars landing on easy 1's keys would show; the code claims
  // an optimum below the real one, which would pay fewer stars for the optimal play if trusted.
  LevelData sent = solved->level;
  sent.optimumMoves = solved->result.optimum - 1;
  const auto code = encodeLevelCode(sent);
  ASSERT_TRUE(code);

  // A fresh user folder: the privacy question comes first, over the friend's level.
  std::string script = "wait-for ConsentAccept 60\nwait 30\nclick ConsentAccept\nwait 60\n";
  for (const SolveMove& m : solved->result.moves) script += e2e::dragCellLine(m) + "wait 60\n";
  script += "wait 600\n";
  const GameRun run = runWithCode("https://example.test/play/#" + *code, script);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_TRUE(run.report.is_object()) << run.output;
  EXPECT_EQ(run.report["scene"], "main");
  EXPECT_EQ(run.report["events"].value("OnLevelWin", 0), 1) << run.output;
  const auto& prefs = run.report["prefs"];
  EXPECT_EQ(prefs.value("FriendStars_" + levelContentId(sent), 0), 3) << prefs.dump();
  // Easy 1's result keys, and any key made from the pack name the level is played under.
  for (const char* key : {"Leveleasy1", "0Completed1", "easyCompleted1", "onesignaleasy", "Leveleasy2unlocked"})
    EXPECT_FALSE(prefs.contains(key)) << key;
  for (auto it = prefs.begin(); it != prefs.end(); ++it) {
    EXPECT_EQ(it.key().find("friend_"), std::string::npos) << it.key();
    EXPECT_EQ(it.key().find("Completed"), std::string::npos) << it.key();
  }
  ASSERT_TRUE(prefs["FriendLevelCodes"].is_string());
  EXPECT_NE(prefs["FriendLevelCodes"].get<std::string>().find(*encodeLevelCode(solved->level)), std::string::npos)
      << "the list keeps the code of the proved level";
}

TEST(FriendLevel, ACodeWithATypoStartsTheGameAsUsual) {
  auto solved = e2e::solveShipped("easy", 1);
  ASSERT_TRUE(solved);
  std::string code = *encodeLevelCode(solved->level);
  code[5] = code[5] == 'Z' ? 'Y' : 'Z';
  const GameRun run = runWithCode(code, "wait 200\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_TRUE(run.report.is_object());
  EXPECT_NE(run.report["scene"], "main");
  EXPECT_FALSE(run.report["prefs"].contains("FriendLevelCodes"));
  EXPECT_NE(run.report["log"].dump().find("typo"), std::string::npos) << run.report["log"].dump();
}

// The pack screen lists the friends' levels kept, and a card opens its level again.
TEST(FriendLevel, APackScreenCardOpensTheLevelAgain) {
  auto solved = e2e::solveShipped("medium", 3);
  ASSERT_TRUE(solved);
  const std::string code = *encodeLevelCode(solved->level);
  char pattern[] = "/tmp/pellway-friend-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  std::ofstream(dir + "/s.txt") << "wait 90\nclick Friend1\nwait 120\n";
  const int exitCode =
      e2e::runGameBinary({"--headless", "--screen", "360x900", "--start-scene", "level_packs", "--pref", "gdprfirst=0",
                          "--pref", "gdprconsent=0", "--pref", "FriendLevelCodes=" + code, "--input", dir + "/s.txt",
                          "--report", dir + "/r.json", "--user-dir", dir + "/user"},
                         dir + "/output.txt", false);
  std::ifstream in(dir + "/r.json");
  const auto report = nlohmann::json::parse(in, nullptr, false);
  fs::remove_all(dir);
  ASSERT_EQ(exitCode, 0);
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["scene"], "main");
  EXPECT_EQ(report["prefs"].value("SelectedDifficulty", ""), "friend_" + levelContentId(solved->level));
}
