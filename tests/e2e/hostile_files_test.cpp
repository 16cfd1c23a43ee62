// Files a player or an attacker can put in the game's way, fed to the built binaries from outside:
// damaged level files (the game and pellway-solve --check must refuse the same ones for the same
// reason, quickly and without crashing), devices and pipes where files belong, a full disk under
// the report and the screenshot, and links planted where the preferences are written.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/e2e/headless_game.h"

namespace fs = std::filesystem;

namespace {

const std::string kSolve = e2e::toolBinaryPath("pellway-solve");

class HostileFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pellway-hostile-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  int game(const std::vector<std::string>& args) { return e2e::runGameBinary(args, dir + "/output.txt", false); }
  void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string output() { return read(dir + "/output.txt"); }
  nlohmann::json report() { return nlohmann::json::parse(read(dir + "/r.json"), nullptr, false); }
  // The report's log lines that hold text.
  std::vector<std::string> logWith(const std::string& text) {
    std::vector<std::string> found;
    const nlohmann::json r = report();
    if (r.is_object() && r["log"].is_array())
      for (const auto& line : r["log"])
        if (line.is_string() && line.get<std::string>().find(text) != std::string::npos) found.push_back(line);
    return found;
  }

  std::string dir;
};

TEST_F(HostileFiles, DamagedLevelIsRefusedByTheGameAndTheCheckerAlike) {
  struct Case {
    const char* what;
    std::string text;
    std::string reason;
  };
  std::string pairs = "[5,9";
  for (int i = 1; i < 200000; ++i) pairs += ",5,9";
  const Case cases[] = {
      // Wrote past the tutorial search's board under ASan.
      {"short grid",
       R"({"optimumMoves":1,"LevelGrid":4,"GridPos":[27,1,27,27,0,9,27,27,14,0,2,27,3,22],"Solution":[5,9]})",
       "GridPos has 14 entries, expected 16"},
      // Divided by the zero side (SIGFPE).
      {"empty board", R"({"optimumMoves":0,"LevelGrid":0,"GridPos":[],"Solution":[3,1]})",
       "LevelGrid is 0, outside 4..10"},
      // Made 6 GB of grids before any size check; now refused before one is made.
      {"huge side", R"({"optimumMoves":0,"LevelGrid":3000,"GridPos":[],"Solution":[]})",
       "LevelGrid is 3000, outside 4..10"},
      {"truncated side", R"({"optimumMoves":1,"LevelGrid":4294967300,"GridPos":[],"Solution":[]})",
       "LevelGrid is not an integer"},
      {"long path",
       R"({"optimumMoves":1,"LevelGrid":4,"GridPos":[27,1,27,27,0,9,27,27,14,0,2,27,3,22,28,2],"Solution":)" + pairs +
           "}",
       "more than the 65536 a level may hold"},
  };
  fs::copy(PELLWAY_SOURCE_ASSETS, dir + "/assets", fs::copy_options::recursive);
  const std::string level = dir + "/assets/Levels/easy/Level_easy_1.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write(level, c.text);
    ASSERT_EQ(
        game({"--headless", "--data", dir + "/assets", "--user-dir", dir + "/user", "--pref", "SelectedDifficulty=easy",
              "--pref", "SelectedLevel=1", "--start-scene", "main", "--frames", "30", "--report", dir + "/r.json"}),
        0)
        << output();
    const auto refused = logWith("Levels/easy/Level_easy_1 refused: ");
    ASSERT_EQ(refused.size(), 1u) << report().dump(1);
    EXPECT_NE(refused[0].find(c.reason), std::string::npos) << refused[0];
    EXPECT_EQ(report()["scene"], "main");

    ASSERT_EQ(e2e::runProgram(kSolve, {"--check", "--catalogue", dir + "/assets/tiles.json", level}, dir + "/solve.txt",
                              false),
              1);
    const std::string said = read(dir + "/solve.txt");
    const std::string gameReason = refused[0].substr(refused[0].find("refused: ") + 9);
    EXPECT_NE(said.find(level + ": " + gameReason), std::string::npos) << said << "\nthe game said: " << gameReason;
  }
}

TEST_F(HostileFiles, DevicesAndPipesAreNotReadAsFiles) {
  // An input script from /dev/zero used to grow until memory ran out.
  EXPECT_EQ(game({"--headless", "--input", "/dev/zero", "--user-dir", dir + "/user"}), 2);
  EXPECT_NE(output().find("cannot read input script /dev/zero (not a regular file)"), std::string::npos) << output();

  ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
  EXPECT_EQ(game({"--headless", "--input", dir + "/fifo", "--user-dir", dir + "/user"}), 2);

  // Preferences linked to /dev/zero: refused, set aside, and the game starts from the backup.
  fs::create_directories(dir + "/prefs");
  write(dir + "/prefs/prefs.json.bak", "{\"Kept\": 7}\n");
  fs::create_symlink("/dev/zero", dir + "/prefs/prefs.json");
  ASSERT_EQ(game({"--headless", "--frames", "2", "--user-dir", dir + "/prefs", "--report", dir + "/r.json"}), 0)
      << output();
  EXPECT_EQ(report()["prefs"]["Kept"], 7);
  const auto lines = logWith("prefs.json is damaged (not a regular file)");
  EXPECT_EQ(lines.size(), 1u) << report()["log"].dump(1);
  EXPECT_FALSE(fs::is_symlink(dir + "/prefs/prefs.json"));

  // A file past the cap says which cap it met.
  write(dir + "/big.txt", std::string(5 * 1024 * 1024, '#'));
  EXPECT_EQ(game({"--headless", "--input", dir + "/big.txt", "--user-dir", dir + "/user"}), 2);
  EXPECT_NE(output().find("larger than the 4194304-byte cap"), std::string::npos) << output();
}

TEST_F(HostileFiles, AFullDiskFailsTheRunInsteadOfLeavingEmptyFiles) {
  write(dir + "/s.txt", "wait 3\nscreenshot /dev/full\n");
  EXPECT_EQ(game({"--headless", "--input", dir + "/s.txt", "--user-dir", dir + "/user"}), 2) << output();
  EXPECT_NE(output().find("could not write screenshot /dev/full"), std::string::npos) << output();
  // A picture asked for on the command line, in the headless run and in the window alike.
  for (const bool headless : {true, false}) {
    std::vector<std::string> args = {"--frames", "3", "--screenshot-at", "2:/dev/full", "--user-dir", dir + "/user"};
    if (headless) args.insert(args.begin(), "--headless");
    EXPECT_EQ(game(args), 2) << (headless ? "headless: " : "window: ") << output();
    EXPECT_NE(output().find("could not write /dev/full after frame 2"), std::string::npos) << output();
  }

  EXPECT_EQ(game({"--headless", "--frames", "2", "--user-dir", dir + "/user", "--report", "/dev/full"}), 1) << output();
  EXPECT_NE(output().find("cannot write report /dev/full"), std::string::npos) << output();
  // A device that takes everything is still fine.
  EXPECT_EQ(game({"--headless", "--frames", "2", "--user-dir", dir + "/user", "--report", "/dev/null"}), 0) << output();
}

TEST_F(HostileFiles, PlantedLinksAtTheTemporaryNamesAreNotFollowed) {
  const std::string user = dir + "/user";
  fs::create_directories(user);
  write(dir + "/victim.txt", "precious");
  fs::create_symlink(dir + "/victim.txt", user + "/prefs.json.tmp");
  ASSERT_EQ(game({"--headless", "--frames", "2", "--user-dir", user, "--pref", "Planted=1"}), 0) << output();
  EXPECT_EQ(read(dir + "/victim.txt"), "precious");
  EXPECT_NE(read(user + "/prefs.json").find("\"Planted\": 1"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat((user + "/prefs.json").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A user folder the game makes itself is the user's alone.
  ASSERT_EQ(game({"--headless", "--frames", "2", "--user-dir", dir + "/fresh/pellway", "--pref", "A=1"}), 0)
      << output();
  ASSERT_EQ(::stat((dir + "/fresh/pellway").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

}  // namespace
