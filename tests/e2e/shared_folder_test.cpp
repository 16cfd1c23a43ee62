// Copies of the built game side by side on one user folder, as a player who starts the game twice
// meets it: each copy buys hints with a video, wins a level of its own and toggles the sound over
// and over, all at the same time. Every copy's win must be on disk afterwards, and no save may fail.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include <gtest/gtest.h>

#include "core/model/LevelChoice.h"
#include "core/model/ProgressKeys.h"
#include "engine/Prefs.h"
#include "platform/FilePreferences.h"
#include "tests/e2e/headless_game.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCopies = 3;
constexpr int kSoundToggles = 20;
constexpr int kRounds = 3;
// Copy k plays easy k + 1: level 1 is the tutorial's, whose hint button waits for the lesson.
int levelOf(int copy) { return copy + 1; }

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A copy playing easy `level`: a hint bought with a video as the level opens, the level won, then
// the sound switched kSoundToggles times on the main menu, each switch a save of its own.
std::string copyScript(int level) {
  auto solved = e2e::solveShipped("easy", level);
  if (!solved) return "";
  // The video button is usable once the ad stand-in, on its own thread, has one loaded.
  std::string s = "wait 120\nclick Solve\nwait-for AdWatch 60\nclick AdWatch\nwait 360\n";
  for (const SolveMove& m : solved->result.moves) s += e2e::dragCellLine(m) + "wait 15\n";
  // The menu slides in before its buttons take presses.
  s += "click FastForward\nwait-for Next 60\nwait 30\nclick WinMenu\nwait-for Sound 60\nwait 90\n";
  for (int t = 0; t < kSoundToggles; ++t) s += "click Sound\nwait 2\n";
  return s;
}

TEST(SharedFolder, CopiesWinningTogglingAndBuyingAtOnceKeepEveryWin) {
  char pattern[] = "/tmp/pellway-shared-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;
  for (int k = 1; k <= kCopies; ++k) {
    const std::string script = copyScript(levelOf(k));
    ASSERT_FALSE(script.empty()) << "easy " << k << " could not be solved";
    std::ofstream(dir / ("s" + std::to_string(k) + ".txt")) << script;
  }
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const fs::path user = dir / ("user" + std::to_string(round));
    std::vector<pid_t> copies;
    for (int k = 1; k <= kCopies; ++k) {
      const std::string n = std::to_string(k);
      std::vector<std::string> args = {
          "--headless", "--screen", "360x640", "--user-dir", user.string(), "--start-scene", "main", "--ad-delay", "5",
          "--input", (dir / ("s" + n + ".txt")).string(), "--report", (dir / ("r" + n + ".json")).string(), "--pref",
          "SelectedDifficulty=easy", "--pref", "SelectedLevel=" + std::to_string(levelOf(k)), "--pref", "OldPlayer=1",
          "--pref", "gdprfirst=0", "--pref", "gdprconsent=1", "--pref", "HintsCount=0", "--pref", "Copy" + n + "=1",
          // The day's free hints taken already, so the hint button offers the video.
          "--pref", "LastFreeHintsDate=2024-06-01 12:00:00"};
      copies.push_back(e2e::startProgram(e2e::gameBinaryPath(), args, (dir / ("out" + n + ".txt")).string(), false));
    }
    for (int k = 1; k <= kCopies; ++k) {
      const int code = e2e::waitProgram(copies[k - 1]);
      ASSERT_EQ(code, 0) << readAll(dir / ("out" + std::to_string(k) + ".txt"));
      const auto report = nlohmann::json::parse(readAll(dir / ("r" + std::to_string(k) + ".json")), nullptr, false);
      ASSERT_TRUE(report.is_object());
      EXPECT_EQ(report["events"].value("OnLevelWin", 0), 1) << "copy " << k << " did not win";
      for (const auto& line : report["log"])
        EXPECT_EQ(line.get<std::string>().find("Preferences"), std::string::npos) << "copy " << k << ": " << line;
    }
    const auto onDisk = nlohmann::json::parse(readAll(user / "prefs.json"), nullptr, false);
    ASSERT_TRUE(onDisk.is_object());
    for (int k = 1; k <= kCopies; ++k) {
      SCOPED_TRACE("copy " + std::to_string(k));
      const int level = levelOf(k);
      EXPECT_EQ(onDisk.value(progress::starKey("easy", level), 0), 3);
      EXPECT_EQ(onDisk.value(progress::completedKey("easy", level), 0), 1);
      EXPECT_EQ(onDisk.value(progress::indexCompletedKey(0, level), 0), 1);
      EXPECT_EQ(onDisk.value(progress::unlockKey("easy", level + 1), 0), 1);
      EXPECT_EQ(onDisk.value("Copy" + std::to_string(k), 0), 1);
    }
    // One key all three wrote: whichever wrote last, a value one of them saved.
    EXPECT_TRUE(onDisk.value("soundon", -1) == 0 || onDisk.value("soundon", -1) == 1) << onDisk.dump();
    EXPECT_GT(onDisk.value("HintsCount", 0), 0) << "every copy bought hints";
    std::vector<std::string> leftovers;
    for (const auto& e : fs::directory_iterator(user))
      if (e.path().filename().string().find(".tmp") != std::string::npos) leftovers.push_back(e.path().filename());
    EXPECT_TRUE(leftovers.empty()) << leftovers.front();
  }
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace

// The level a window is on is its own: another copy on the folder choosing a level and saving
// moves every shared value into this copy at its next screen, but not onto the other's level.
TEST(SharedFolder, AnotherCopysChoiceOfLevelLeavesThisWindowOnItsOwn) {
  e2e::HeadlessGame game(e2e::HeadlessGameOptions("own-choice").chooseLevel("easy", 2));
  game.start();
  ASSERT_TRUE(game.boardReady());
  ASSERT_EQ(game.shownText("LevelCount"), "2");
  {
    plat::FilePreferences other = game.onDisk();
    other.setString(progress::kSelectedPackKey, "medium");
    other.setInt(progress::kSelectedLevelKey, 5);
    other.setInt(progress::starKey("medium", 4), 3);
    ASSERT_TRUE(other.flush());
  }
  game.world().loadSceneNow("main");
  ASSERT_TRUE(game.boardReady());
  EXPECT_EQ(game.shownText("LevelCount"), "2");
  EXPECT_EQ(LevelChoice::selected().playedPack(), "easy");
  EXPECT_EQ(eng::Prefs::getInt(progress::starKey("medium", 4)), 3) << "the other copy's win arrives all the same";
}
