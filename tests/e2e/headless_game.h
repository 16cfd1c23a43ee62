// The whole game on the headless backend for the end-to-end tests: fresh preferences in a folder of
// its own, every scene registered, start-up from build index 0 as the binary does, and input only
// through the script road a player's pointer takes. Also the shipped levels' solutions as drag-cell
// lines, and the built binary run from outside.
#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/LevelChoice.h"
#include "app/InputScript.h"
#include "app/ScriptPlayer.h"
#include "app/scenes/Scenes.h"
#include "core/GameManager.h"
#include "core/model/ResultsMove.h"
#include "core/rules/LevelData.h"
#include "core/rules/TileCatalogueFlags.h"
#include "core/model/LevelNames.h"
#include "platform/Log.h"
#include "engine/Ui.h"
#include "core/solver/LevelFiles.h"
#include "core/solver/Solver.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "platform/FilePreferences.h"
#include "platform/headless/HeadlessBackend.h"
#include "engine/transitions/SlideMaster.h"
#include "platform/TextFile.h"

extern char** environ;

namespace e2e {

// The device's locale for one test: LC_ALL set while it lives and put back when it goes, also when
// an assertion leaves the test early, so later cases in the same process read the machine's own.
class ScopedLocale {
 public:
  explicit ScopedLocale(const char* value) {
    if (const char* before = std::getenv("LC_ALL")) kept_ = before;
    ::setenv("LC_ALL", value, 1);
  }
  ~ScopedLocale() {
    if (kept_)
      ::setenv("LC_ALL", kept_->c_str(), 1);
    else
      ::unsetenv("LC_ALL");
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  std::optional<std::string> kept_;
};

// Built in place, e.g. HeadlessGameOptions("qa").screen(360, 640).chooseLevel("easy", 1).
struct HeadlessGameOptions {
  // The tag goes into the preferences folder's name, so a leftover folder tells which test left it.
  explicit HeadlessGameOptions(std::string tag) : dirTag(std::move(tag)) {}

  HeadlessGameOptions& screen(int w, int h) {
    width = w;
    height = h;
    return *this;
  }
  HeadlessGameOptions& device(std::string deviceLanguage) {
    language = std::move(deviceLanguage);
    return *this;
  }
  // The level the puzzle scene opens, as the pack and level screens would have chosen it.
  HeadlessGameOptions& chooseLevel(std::string packName, int number) {
    pack = std::move(packName);
    level = number;
    return *this;
  }
  // Where start-up leads instead of the start screen, as --start-scene does; empty takes the
  // game's own road.
  HeadlessGameOptions& startIn(std::string scene) {
    startScene = std::move(scene);
    return *this;
  }
  HeadlessGameOptions& stored(std::map<std::string, int> prefs) {
    storedBefore = std::move(prefs);
    return *this;
  }
  // The preferences file as an earlier run left it (JSON text), there before the game starts: the
  // start-up reads it as the binary would, moves its results if they are of an older pack order,
  // and only then are the stored() values set.
  HeadlessGameOptions& prefsFile(std::string json) {
    prefsFileText = std::move(json);
    return *this;
  }
  // A user folder no save can reach: its path runs through a regular file.
  HeadlessGameOptions& unwritableFolder() {
    folderUnwritable = true;
    return *this;
  }
  // A phone's cut-out and home bar, output pixels from each edge.
  HeadlessGameOptions& insets(plat::SafeInsets in) {
    safeInsets = in;
    return *this;
  }
  // A device on which the privacy question was never answered, so the consent pop-up opens.
  HeadlessGameOptions& consentUnanswered() {
    consentAnswered = false;
    return *this;
  }

  std::string dirTag;
  int width = 540, height = 960;     // output pixels
  std::string language = "English";  // the device language, by English name
  std::string pack;                  // empty: no level chosen yet
  int level = 1;
  std::string startScene = "main";
  std::map<std::string, int> storedBefore;  // integer preferences already on the device
  std::string prefsFileText;                // empty: no file yet
  bool folderUnwritable = false;
  plat::SafeInsets safeInsets;
  // Most tests play past the first start: the privacy question was answered (declined) before.
  bool consentAnswered = true;
};

class HeadlessGame {
 public:
  explicit HeadlessGame(const HeadlessGameOptions& options) {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("pellway-" + options.dirTag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    plat::BackendConfig config;
    config.width = options.width;
    config.height = options.height;
    config.userDir = dir_.string();
    if (options.folderUnwritable) {
      std::ofstream(dir_ / "file") << "a file where a folder would be";
      config.userDir = (dir_ / "file" / "pellway-tubes").string();
    }
    config.language = options.language;
    if (!options.prefsFileText.empty()) std::ofstream(dir_ / "prefs.json") << options.prefsFileText;
    config.safeInsets = options.safeInsets;
    backend_ = plat::makeHeadlessBackend(config);
    progress::bringResultsToShippedOrder(backend_->platform());
    world_ = std::make_unique<eng::World>(backend_->platform());
    registerAllScenes(*world_);
    // The slide flag is a static, so it outlives a game torn down in the middle of a slide.
    SlideMaster::slideInProgress = false;
    if (!options.pack.empty()) {
      LevelChoice::selectPack(options.pack);
      LevelChoice::selectNumber(options.level);
    }
    if (options.consentAnswered) {
      eng::Prefs::setInt("gdprfirst", 0);
      eng::Prefs::setInt("gdprconsent", 0);
    }
    for (const auto& [key, value] : options.storedBefore) eng::Prefs::setInt(key, value);
    setStartSceneOverride(options.startScene);
  }
  ~HeadlessGame() {
    world_.reset();
    backend_.reset();
    setStartSceneOverride("");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  eng::World& world() { return *world_; }
  plat::HeadlessBackend& backend() { return *backend_; }
  // The preferences as the file holds them now: what a run killed at this moment would find.
  plat::FilePreferences onDisk() const { return plat::FilePreferences(dir_.string()); }

  // Start-up from build index 0. Kept apart from construction so a test can listen to the world
  // before the first scene loads.
  void start() { world_->loadSceneNow(world_->sceneNameOf(0)); }

  // Runs after every frame this class steps, e.g. to file what the audio device saw in it.
  std::function<void()> afterFrame;

  void frame() {
    world_->runFrame();
    if (afterFrame) afterFrame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Runs frames until pred holds; false after maxFrames.
  template <class P>
  bool runUntil(P pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      frame();
    }
    return pred();
  }
  // Runs frames until the scene is loaded and no scene slide is moving; false after maxFrames.
  bool settleIn(const std::string& scene, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (world_->activeSceneName() == scene && !SlideMaster::slideInProgress) return true;
      frame();
    }
    return false;
  }
  // Runs frames until the puzzle scene takes drags: loaded, no scene slide moving, the opening
  // wave over; false after maxFrames.
  bool boardReady(int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (world_->activeSceneName() == "main" && !SlideMaster::slideInProgress && GameManager::instance &&
          !GameManager::instance->levelBeginAnim && world_->frameCount() > 2)
        return true;
      frame();
    }
    return false;
  }
  // Plays script lines to their end through the player's input road, one frame per step; fails
  // when a command could not be carried out or the script did not end within maxFrames.
  ::testing::AssertionResult play(const std::string& script, int maxFrames = 3000) {
    std::string error;
    auto commands = parseInputScript(script, error);
    if (!commands) return ::testing::AssertionFailure() << error;
    ScriptPlayer player(std::move(*commands), *backend_, *world_);
    for (int guard = 0; guard < maxFrames && !player.finished(); ++guard) {
      if (!player.beforeFrame()) break;
      frame();
    }
    if (!player.finished() || player.failed()) {
      // The player's own reasons, so a failure says which command failed and why.
      std::string reasons;
      for (const std::string& line : plat::EngineLog::lines())
        if (line.rfind("Input script line", 0) == 0) reasons += line + "\n";
      return ::testing::AssertionFailure() << "script failed: " << script << reasons;
    }
    return ::testing::AssertionSuccess();
  }
  // The scene's object of that name, if it is shown.
  eng::GameObject* shown(const std::string& name) {
    for (eng::GameObject* o : world_->sceneObjects())
      if (o->name() == name && o->activeInHierarchy()) return o;
    return nullptr;
  }
  // Script lines that press and release on the centre of the shown, usable button of that name,
  // whatever lies over it now: a player's tap where the button is seen, which click refuses when
  // the button is out of reach. Empty when there is no such button.
  std::string tapWhere(const std::string& name) {
    eng::Vec3 c;
    if (!shownButtonCentre(*world_, name, c)) return {};
    return "press " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nrelease\n";
  }
  // The text of the shown label of that name; "<not shown>" when there is none.
  std::string shownText(const std::string& name) {
    eng::GameObject* o = shown(name);
    auto* t = o ? o->getComponent<eng::UiText>() : nullptr;
    return t ? t->text() : "<not shown>";
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<plat::HeadlessBackend> backend_;
  std::unique_ptr<eng::World> world_;
};

// ------------------------------------------------------------------ shipped levels as drags

struct SolvedLevel {
  LevelData level;
  SolveResult result;
};

// A shipped level and the solver's optimal answer; nothing when either cannot be had.
inline std::optional<SolvedLevel> solveShipped(const std::string& pack, int number) {
  const std::string assets = PELLWAY_SOURCE_ASSETS;
  auto catalogue = loadTileCatalogue(assets + "/tiles.json");
  auto text = plat::readTextFile(assets + "/Levels/" + pack + "/" + levelFileName(pack, number));
  if (!catalogue || !text) return std::nullopt;
  auto level = levelDataFromJson(*text);
  if (!level) return std::nullopt;
  SolveResult r = solveLevel(*level, catalogue->flags);
  if (r.status != SolveStatus::Solved) return std::nullopt;
  return SolvedLevel{*level, std::move(r)};
}

// The drag-cell word for a move by (dx, dy) cells.
inline std::string dragDirection(int dx, int dy) {
  if (dx > 0) return "right";
  if (dx < 0) return "left";
  return dy > 0 ? "up" : "down";
}

inline std::string dragCellLine(int x, int y, int dx, int dy) {
  return "drag-cell " + std::to_string(x) + " " + std::to_string(y) + " " + dragDirection(dx, dy) + "\n";
}
// The drag that makes a solver's move.
inline std::string dragCellLine(const SolveMove& m) {
  return dragCellLine(m.fromX, m.fromY, m.toX - m.fromX, m.toY - m.fromY);
}
// The drag that slides a move's tile back where it came from.
inline std::string dragCellBackLine(const SolveMove& m) {
  return dragCellLine(m.toX, m.toY, m.fromX - m.toX, m.fromY - m.toY);
}
// A solver's answer played through: the drags in turn, each slide let settle before the next.
inline std::string solveMovesScript(const std::vector<SolveMove>& moves) {
  std::string script = "wait 5\n";
  for (const SolveMove& m : moves) script += dragCellLine(m) + "wait 14\n";
  return script;
}

// ------------------------------------------------------------------ the built binary

inline std::string gameBinaryPath() { return std::string(PELLWAY_BINARY_DIR) + "/app/pellway-tubes"; }

// Starts a program with args (no shell), its output and errors into outputFile, appended to or
// replacing what is there, and does not wait for it. Returns its pid, -1 when it could not start.
inline pid_t startProgram(const std::string& program, const std::vector<std::string>& args,
                          const std::string& outputFile, bool appendOutput) {
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, outputFile.c_str(),
                                   O_WRONLY | O_CREAT | (appendOutput ? O_APPEND : O_TRUNC), 0644);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  pid_t pid = 0;
  const int err = posix_spawn(&pid, all[0].c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  return err == 0 ? pid : -1;
}

// Waits for a started program: its exit code, 128 + the signal when it was killed, -1 for no pid.
inline int waitProgram(pid_t pid) {
  if (pid <= 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs a program to its end, as startProgram starts it; returns what waitProgram answers.
inline int runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& outputFile,
                      bool appendOutput) {
  return waitProgram(startProgram(program, args, outputFile, appendOutput));
}

// The game binary, as runProgram runs it.
inline int runGameBinary(const std::vector<std::string>& args, const std::string& outputFile, bool appendOutput) {
  return runProgram(gameBinaryPath(), args, outputFile, appendOutput);
}

// A level tool of the build, "pellway-solve" and the like.
inline std::string toolBinaryPath(const std::string& name) {
  return std::string(PELLWAY_BINARY_DIR) + "/tools/" + name;
}

}  // namespace e2e
