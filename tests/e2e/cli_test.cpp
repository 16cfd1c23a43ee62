// The built game binary driven from outside, as CI and the README use it: a headless run with an
// input script that takes a screenshot and writes a report, preferences that persist through
// --user-dir, the start-scene override, and the exit codes of failed runs.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/e2e/headless_game.h"

namespace fs = std::filesystem;

namespace {

// Each test starts the game as a separate process, then judges it by what it leaves behind: the
// exit code, the captured output, the JSON report and the screenshots. The fixture gives each test
// a new temporary folder, so a script or report from one test can't be mistaken for another's. The
// order within a test matters: the script is written first, then the game runs, and its files are
// read once the exit code is back.
const std::string kBinary = e2e::gameBinaryPath();

class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/pellway-cli-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
    // A fatal failure in SetUp keeps the test body from running, so a missing binary shows up as
    // its path and not as a string of odd exit codes.
    ASSERT_TRUE(fs::exists(kBinary)) << kBinary;
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the game with args (no shell); its output goes to dir/output.txt. Returns the exit code.
  int run(const std::vector<std::string>& args) { return e2e::runGameBinary(args, dir + "/output.txt", true); }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // game is started.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir + "/" + name) << text; }
  nlohmann::json report(const std::string& name) {
    std::ifstream in(dir + "/" + name);
    // With exceptions off, a missing or broken file gives a discarded value, for which is_object()
    // is false.
    return nlohmann::json::parse(in, nullptr, false);
  }
  std::string output() {
    std::ifstream in(dir + "/output.txt");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::string dir;
};

TEST_F(Cli, HeadlessRunWritesScreenshotAndReport) {
  // The waits add up to 35 frames, fewer than the 60 asked for, so the frame count in the report
  // comes from --frames and not from the script's end.
  write("s.txt", "# let the start screen draw\nwait 30\nscreenshot " + dir + "/shot.png\nwait 5\n");
  ASSERT_EQ(run({"--headless", "--frames", "60", "--input", dir + "/s.txt", "--report", dir + "/r.json", "--user-dir",
                 dir + "/user", "--pref", "CliInt=42", "--pref", "CliText=hello", "--pref", "CliHalf=4.5"}),
            0)
      << output();

  SDL_Surface* shot = IMG_Load((dir + "/shot.png").c_str());
  ASSERT_NE(shot, nullptr) << "no screenshot written";
  EXPECT_EQ(shot->w, 1080);
  EXPECT_EQ(shot->h, 1920);
  // Four bytes per pixel whatever format the PNG loaded as, which the x * 4 offset below relies
  // on; rows are stepped by pitch because they may be padded.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  std::set<std::uint32_t> colours;
  // Every fourth pixel both ways is enough: 270 x 480 samples of a 1080 x 1920 frame.
  for (int y = 0; y < rgba->h; y += 4)
    for (int x = 0; x < rgba->w; x += 4)
      colours.insert(*reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgba->pixels) +
                                                             y * rgba->pitch + x * 4));
  EXPECT_GT(colours.size(), 1u) << "the frame is one flat colour";
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(shot);

  const auto r = report("r.json");
  ASSERT_TRUE(r.is_object()) << "report is not a JSON object";
  std::set<std::string> keys;
  for (auto it = r.begin(); it != r.end(); ++it) keys.insert(it.key());
  // Comparing whole sets makes an added key fail as well as a missing one.
  EXPECT_EQ(keys, (std::set<std::string>{"scene", "frames", "prefs", "events", "audio", "log"}));
  EXPECT_TRUE(r["scene"].is_string());
  EXPECT_FALSE(r["scene"].get<std::string>().empty());
  EXPECT_EQ(r["frames"], 60);
  ASSERT_TRUE(r["prefs"].is_object());
  EXPECT_TRUE(r["prefs"]["CliInt"].is_number_integer());
  EXPECT_EQ(r["prefs"]["CliInt"], 42);
  EXPECT_EQ(r["prefs"]["CliText"], "hello");
  EXPECT_EQ(r["prefs"]["CliHalf"], "4.5") << "a value that is not an integer is text";
  EXPECT_TRUE(r["events"].is_object());
  EXPECT_TRUE(r["log"].is_array());
  // The start-up loads every clip and the music starts: each call in the frame it came, in order.
  ASSERT_TRUE(r["audio"].is_array());
  bool musicPlays = false;
  long long lastFrame = 0;
  for (const auto& c : r["audio"]) {
    ASSERT_TRUE(c["frame"].is_number_integer() && c["op"].is_string()) << c.dump();
    // Equal frames are allowed, since several calls can come in one frame.
    EXPECT_GE(c["frame"].get<long long>(), lastFrame) << "calls out of order";
    lastFrame = c["frame"].get<long long>();
    // value() supplies an empty name for calls that carry no clip.
    if (c["op"] == "play" && c.value("clip", "") == "music.wav") musicPlays = true;
  }
  EXPECT_TRUE(musicPlays) << r["audio"].dump();
}

TEST_F(Cli, ScreenSizeAndPreferencesPersistInTheUserDir) {
  write("s.txt", "wait 2\nscreenshot " + dir + "/small.png\n");
  ASSERT_EQ(run({"--headless", "--screen", "360x640", "--input", dir + "/s.txt", "--user-dir", dir + "/user", "--pref",
                 "Kept=7"}),
            0)
      << output();
  SDL_Surface* shot = IMG_Load((dir + "/small.png").c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 360);
  EXPECT_EQ(shot->h, 640);
  SDL_FreeSurface(shot);
  EXPECT_TRUE(fs::exists(dir + "/user/prefs.json")) << "preferences are flushed when the run ends";

  // No --pref this time, so the 7 can only come from what the first run stored.
  ASSERT_EQ(run({"--headless", "--frames", "3", "--user-dir", dir + "/user", "--report", dir + "/r.json"}), 0);
  EXPECT_EQ(report("r.json")["prefs"]["Kept"], 7);
}

TEST_F(Cli, StartSceneIsLoadedAfterTheStartupScene) {
  ASSERT_EQ(run({"--headless", "--frames", "10", "--start-scene", "level_packs", "--report", dir + "/r.json"}), 0)
      << output();
  EXPECT_EQ(report("r.json")["scene"], "level_packs");
}

TEST_F(Cli, FailedClickEndsWithExitCodeTwoAndALogLine) {
  write("s.txt", "wait 3\nclick NoSuchButton\nwait 2\n");
  EXPECT_EQ(run({"--headless", "--input", dir + "/s.txt", "--report", dir + "/r.json"}), 2);
  const auto r = report("r.json");
  ASSERT_TRUE(r.is_object());
  // 3 + 2 waited frames: the failed click neither ends the script nor adds a frame.
  EXPECT_EQ(r["frames"], 5) << "the script still plays to its end";
  bool found = false;
  for (const auto& line : r["log"])
    if (line.get<std::string>().find("NoSuchButton") != std::string::npos) found = true;
  EXPECT_TRUE(found);
}

TEST_F(Cli, BadCommandLineOrScriptStopsBeforeTheFirstFrame) {
  EXPECT_EQ(run({"--frames", "many"}), 2);
  EXPECT_NE(output().find("--frames"), std::string::npos);
  write("bad.txt", "wait 1\nfly 3 4\n");
  EXPECT_EQ(run({"--headless", "--input", dir + "/bad.txt", "--report", dir + "/r.json"}), 2);
  EXPECT_NE(output().find("line 2"), std::string::npos);
  // A failed click also exits with 2 but leaves a report; its absence here shows that the script
  // was refused before playing.
  EXPECT_FALSE(fs::exists(dir + "/r.json"));
  EXPECT_EQ(run({"--help"}), 0);
}

}  // namespace
