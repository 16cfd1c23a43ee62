// Frame pacing of the real window loop. Plays a shipped level in the game window (the opening wave,
// the solver's slides as pointer drags timed by the wall clock, the ball, the fly-off, the win
// screen), logs how long every frame took, then measures the CPU the process uses while the win
// screen, the puzzle and the main menu stand still. The loop is the game's own (runWindowLoop);
// between the timed drags nothing but the game decides when the next frame comes. The menu run
// then walks from the main menu into the level, timing the scene slides.
//
// Needs a display; without one:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench/frame_pacing [options]
//   --pack NAME --level N   the level played (default easy 2)
//   --still-seconds S       length of each still measurement (default 10)
//   --log FILE              every frame: scene, phase, end time, length and the loop thread's CPU in ms
// Each of the three runs has a process of its own, as a player's run would.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/GameSession.h"
#include "app/ScriptPlayer.h"
#include "core/GameManager.h"
#include "core/rules/LevelData.h"
#include "core/rules/TileCatalogueFlags.h"
#include "core/model/LevelNames.h"
#include "core/model/ProgressKeys.h"
#include "core/solver/Solver.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "platform/Platform.h"
#include "platform/TextFile.h"
#include "engine/transitions/SlideMaster.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kForever = std::numeric_limits<double>::infinity();

// A drag as a hand makes it: press, six moves a display frame apart over one cell, a short hold.
constexpr double kDragStepSeconds = 1.0 / 60;
constexpr int kDragMoves = 6;
constexpr int kDragHoldSteps = 2;
// Time between the end of one slide and the press of the next, and before the first.
constexpr double kThinkSeconds = 0.25;
// The win screen's own animation is given this long before it counts as still.
constexpr double kWinSettleSeconds = 2.0;
// How long a menu or a board is left before its still measurement starts.
constexpr double kSettleSeconds = 2.0;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// CPU time of the calling thread: the window loop's own work in a frame, whatever else the machine
// (or the display server) does meanwhile.
double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct FrameRecord {
  std::string scene, phase;
  double endSeconds = 0;  // since the run began
  double lengthMs = 0;
  double cpuMs = 0;  // the loop thread's CPU in that time
};

struct Stats {
  int frames = 0;
  double totalMs = 0, meanMs = 0, p95Ms = 0, maxMs = 0;
  int slow = 0;  // frames longer than two display frames
};

Stats statsOf(std::vector<double> lengthsMs) {
  Stats s;
  if (lengthsMs.empty()) return s;
  std::sort(lengthsMs.begin(), lengthsMs.end());
  s.frames = static_cast<int>(lengthsMs.size());
  for (double l : lengthsMs) {
    s.totalMs += l;
    if (l > 2 * 1000.0 / 60) ++s.slow;
  }
  s.meanMs = s.totalMs / s.frames;
  s.p95Ms = lengthsMs[static_cast<std::size_t>(0.95 * (s.frames - 1))];
  s.maxMs = lengthsMs.back();
  return s;
}

void printStats(const char* what, const Stats& s, const Stats& cpu) {
  std::printf("%-28s %6d %9.1f %8.2f %8.2f %8.2f %6d %8.2f %8.2f %8.2f\n", what, s.frames, s.totalMs, s.meanMs, s.p95Ms,
              s.maxMs, s.slow, cpu.meanMs, cpu.p95Ms, cpu.maxMs);
}

// One timed run of the game window; afterFrame(now) answers how long the loop may wait, < 0 ends.
class WindowRun {
 public:
  explicit WindowRun(RunOptions options) {
    int code = 0;
    session_ = GameSession::open(options, code);
  }
  explicit operator bool() const { return session_ != nullptr; }
  GameSession& session() { return *session_; }

  void run(const std::function<double(double now)>& afterFrame, const std::function<std::string()>& phase) {
    const auto start = Clock::now();
    double last = 0, lastCpu = threadCpuSeconds();
    runWindowLoop(*session_, [&] {
      const double now = secondsSince(start), cpu = threadCpuSeconds();
      frames.push_back(
          {session_->world().activeSceneName(), phase(), now, (now - last) * 1000, (cpu - lastCpu) * 1000});
      last = now;
      lastCpu = cpu;
      return afterFrame(now);
    });
  }

  // Leaves the game still for the given time and answers the CPU share it used meanwhile.
  double stillCpuShare(double seconds, const std::string& phase) {
    double cpuStart = 0, wallStart = 0;
    bool started = false;
    run(
        [&](double now) {
          if (!started) {
            started = true;
            cpuStart = processCpuSeconds();
            wallStart = now;
          }
          const double left = wallStart + seconds - now;
          return left > 0 ? left : -1.0;
        },
        [&] { return phase; });
    const double wall = frames.empty() ? 0 : frames.back().endSeconds - wallStart;
    return wall > 0 ? (processCpuSeconds() - cpuStart) / wall : 0;
  }

  std::vector<FrameRecord> frames;

 private:
  std::unique_ptr<GameSession> session_;
};

RunOptions windowOptions(const std::string& userDir) {
  RunOptions o;
  o.userDir = userDir;
  // The still screen is the board itself, not the solve button's greeting for a new player, nor
  // the privacy question a first start asks over it.
  o.prefs.emplace_back("OldPlayer", "1");
  o.prefs.emplace_back("gdprfirst", "0");
  return o;
}

std::optional<std::vector<SolveMove>> solvedMoves(const std::string& pack, int level) {
  const std::string assets = PELLWAY_SOURCE_ASSETS;
  auto catalogue = loadTileCatalogue(assets + "/tiles.json");
  auto text = plat::readTextFile(assets + "/Levels/" + pack + "/" + levelFileName(pack, level));
  if (!catalogue || !text) return std::nullopt;
  auto data = levelDataFromJson(*text);
  if (!data) return std::nullopt;
  SolveResult r = solveLevel(*data, catalogue->flags);
  if (r.status != SolveStatus::Solved) return std::nullopt;
  return r.moves;
}

// The screen point of a board cell's centre, as the player sees it now.
eng::Vec3 cellOnScreen(float x, float y) {
  eng::GameObject* holder = eng::findObject("TilesHolder");
  eng::Camera* camera = eng::Camera::main();
  if (!holder || !camera) return {};
  return camera->worldToScreenPoint(holder->localToWorld(eng::Vec3{x, y, 0}));
}

// Plays the solver's answer with timed drags and watches the board through its phases.
void playLevel(WindowRun& run, const std::vector<SolveMove>& moves) {
  plat::ScriptedInput* input = run.session().platform().scripted;
  std::string phase = "start";
  std::size_t nextMove = 0;
  std::vector<std::pair<double, std::function<void()>>> timeline;  // due time, action
  double phaseSince = 0;
  run.run(
      [&](double now) -> double {
        GameManager* gm = GameManager::instance;
        const bool onBoard = run.session().world().activeSceneName() == "main" && gm;
        while (!timeline.empty() && timeline.front().first <= now) {
          timeline.front().second();
          timeline.erase(timeline.begin());
        }
        if (!timeline.empty()) return timeline.front().first - now;
        if (!onBoard) return kForever;
        auto enter = [&](const char* p) {
          phase = p;
          phaseSince = now;
        };
        if (phase == "start" && gm->levelBeginAnim) enter("begin wave");
        if (phase == "begin wave" && !gm->levelBeginAnim) enter("waiting");
        if (phase == "slide" && gm->ballRun.ballAnim) enter("ball");
        if (phase == "slide" && !gm->slide.tileAnim && !gm->ballRun.ballAnim) enter("waiting");
        if (phase == "ball" && !gm->ballRun.ballAnim) enter("fly-off");
        if (phase == "fly-off" && !gm->levelEndAnim) enter("win screen");
        if (phase == "waiting" && now - phaseSince >= kThinkSeconds && nextMove < moves.size()) {
          const SolveMove m = moves[nextMove++];
          const eng::Vec3 from = cellOnScreen(static_cast<float>(m.fromX), static_cast<float>(m.fromY));
          const eng::Vec3 to = cellOnScreen(static_cast<float>(m.toX), static_cast<float>(m.toY));
          input->pointerPress(from.x, from.y);
          for (int k = 1; k <= kDragMoves; ++k) {
            const eng::Vec3 p = from + (to - from) * (static_cast<float>(k) / kDragMoves);
            timeline.emplace_back(now + k * kDragStepSeconds, [=] { input->pointerMove(p.x, p.y); });
          }
          timeline.emplace_back(now + (kDragMoves + kDragHoldSteps) * kDragStepSeconds, [&, input] {
            input->pointerRelease();
            phase = "slide";
          });
          phase = "drag";
          return kDragStepSeconds;
        }
        // Only the think time and the win screen's clock need the loop back at a set time; the
        // rest of the time the game alone decides when its next frame comes.
        if (phase == "waiting") return std::max(0.0, phaseSince + kThinkSeconds - now);
        if (phase == "win screen")
          return now - phaseSince >= kWinSettleSeconds ? -1.0 : phaseSince + kWinSettleSeconds - now;
        return kForever;
      },
      [&] { return phase; });
}

// From the still main menu into the level by the menus, a button a screen (Play, the pack, the
// level), each pressed once the slide before it is over; frames of the slides count as "scene slide".
void walkIntoLevel(WindowRun& run, const std::string& pack, int level) {
  plat::ScriptedInput* input = run.session().platform().scripted;
  const std::vector<std::string> buttons = {"Play", pack, std::to_string(level)};
  std::size_t next = 0;
  double calmSince = -1;
  bool pressed = false;
  run.run(
      [&](double now) -> double {
        if (pressed) {
          input->pointerRelease();
          pressed = false;
          return 0;
        }
        if (SlideMaster::slideInProgress) {
          calmSince = -1;
          return kForever;
        }
        if (calmSince < 0) calmSince = now;
        const double calm = now - calmSince;
        if (next == buttons.size()) return calm >= kSettleSeconds ? -1.0 : kSettleSeconds - calm;
        // A screen's opening fade runs before its buttons answer.
        if (calm < kThinkSeconds * 2) return kThinkSeconds * 2 - calm;
        eng::Vec3 centre;
        if (!shownButtonCentre(run.session().world(), buttons[next], centre)) {
          if (calm > 10) {
            std::fprintf(stderr, "frame_pacing: no button %s to press\n", buttons[next].c_str());
            return -1.0;
          }
          return 0.1;
        }
        input->pointerPress(centre.x, centre.y);
        pressed = true;
        ++next;
        calmSince = -1;
        return 0;
      },
      [] { return std::string(SlideMaster::slideInProgress ? "scene slide" : "menus"); });
}

void printPlay(const std::vector<FrameRecord>& frames, const std::string& pack, int level, std::size_t slides) {
  std::printf("Frame pacing of the game window, %s %d (%zu slides)\n", pack.c_str(), level, slides);
  std::printf("%-28s %6s %9s %8s %8s %8s %6s %8s %8s %8s\n", "", "frames", "total ms", "mean ms", "p95 ms", "max ms",
              ">33ms", "cpu mean", "cpu p95", "cpu max");
  std::map<std::string, std::vector<double>> byPhase, cpuByPhase;
  std::vector<double> puzzle10to40, moving, puzzleCpu, movingCpu;
  int puzzleFrame = 0;
  for (std::size_t i = 1; i < frames.size(); ++i) {
    const auto& r = frames[i];
    byPhase[r.phase].push_back(r.lengthMs);
    cpuByPhase[r.phase].push_back(r.cpuMs);
    if (r.scene == "main" && ++puzzleFrame > 10 && puzzleFrame <= 40) {
      puzzle10to40.push_back(r.lengthMs);
      puzzleCpu.push_back(r.cpuMs);
    }
    if (r.phase == "begin wave" || r.phase == "slide" || r.phase == "ball" || r.phase == "fly-off") {
      moving.push_back(r.lengthMs);
      movingCpu.push_back(r.cpuMs);
    }
  }
  printStats("puzzle frames 10-40", statsOf(puzzle10to40), statsOf(puzzleCpu));
  for (const char* p : {"begin wave", "drag", "slide", "ball", "fly-off", "win screen"})
    printStats(p, statsOf(byPhase[p]), statsOf(cpuByPhase[p]));
  printStats("all motion without input", statsOf(moving), statsOf(movingCpu));
}

struct PacingOptions {
  std::string pack = "easy", logFile, scenario;
  int level = 2;
  double stillSeconds = 10;
};

// Runs this program again for one scenario; SDL's video does not start twice in one process. The
// copy gets the options as read here, never the words it was started with, and a scenario, so it
// runs that one and starts no copy of its own.
int runScenario(const char* self, const PacingOptions& o, const char* scenario) {
  std::vector<std::string> words{self,
                                 "--pack",
                                 o.pack,
                                 "--level",
                                 std::to_string(o.level),
                                 "--still-seconds",
                                 std::to_string(o.stillSeconds),
                                 "--scenario",
                                 scenario};
  if (!o.logFile.empty()) words.insert(words.end(), {"--log", o.logFile});
  std::vector<char*> args;
  for (std::string& w : words) args.push_back(w.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, args.data(), environ) != 0) return 1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  PacingOptions o;
  CLI::App app(
      "Frame pacing of the game window: plays a level with timed drags, then watches the board and the\n"
      "main menu stand still, each scenario in a copy of this program (needs a display).",
      "frame_pacing");
  app.add_option("--pack", o.pack, "the level's pack")->type_name("NAME");
  app.add_option("--level", o.level, "the level's number")->type_name("N")->check(finiteAtLeast(1));
  app.add_option("--still-seconds", o.stillSeconds, "how long each still screen is measured")
      ->type_name("S")
      ->check(finiteAtLeast(0));
  app.add_option("--log", o.logFile, "append every frame as a line of tab-separated values")->type_name("FILE");
  app.add_option("--scenario", o.scenario, "run only this one, in this process")
      ->type_name("play|board|menu")
      ->check(CLI::IsMember({"play", "board", "menu"}).description(""));
  if (auto status = readCommandLine(app, argc, argv)) return *status;
  const std::string& pack = o.pack;
  const std::string& logFile = o.logFile;
  const std::string& scenario = o.scenario;
  const int level = o.level;
  const double stillSeconds = o.stillSeconds;
  if (scenario.empty()) {
    if (!logFile.empty()) std::filesystem::remove(logFile);
    int failed = 0;
    for (const char* s : {"play", "board", "menu"}) failed |= runScenario(argv[0], o, s);
    return failed;
  }
  auto moves = solvedMoves(pack, level);
  if (!moves) {
    std::fprintf(stderr, "frame_pacing: %s %d cannot be loaded and solved\n", pack.c_str(), level);
    return 1;
  }
  const std::filesystem::path userDir =
      std::filesystem::temp_directory_path() / ("pellway-frame-pacing-" + std::to_string(::getpid()));
  std::filesystem::remove_all(userDir);
  RunOptions options = windowOptions(userDir.string());
  if (scenario != "menu") {
    options.startScene = "main";
    options.prefs.emplace_back(progress::kSelectedPackKey, pack);
    options.prefs.emplace_back(progress::kSelectedLevelKey, std::to_string(level));
  } else {
    // The levels before this one won, so the level grid opens with it in view.
    for (int n = 1; n <= level; ++n) options.prefs.emplace_back(progress::unlockKey(pack, n), "1");
    for (int n = 1; n < level; ++n) {
      options.prefs.emplace_back(progress::completedKey(pack, n), "1");
      options.prefs.emplace_back(progress::starKey(pack, n), "3");
    }
  }
  WindowRun run(options);
  if (!run) {
    std::fprintf(stderr, "frame_pacing: no game window (is there a display?)\n");
    return 1;
  }
  double stillShare = 0;
  if (scenario == "play") {
    playLevel(run, *moves);
    stillShare = run.stillCpuShare(stillSeconds, "still win screen");
  } else if (scenario == "board") {
    run.run([&](double now) { return now < kSettleSeconds ? kSettleSeconds - now : -1.0; },
            [] { return std::string("settling"); });
    stillShare = run.stillCpuShare(stillSeconds, "still board");
  } else {
    double reached = -1;
    run.run(
        [&](double now) {
          if (reached < 0 && run.session().world().activeSceneName() == "main_menu" && !SlideMaster::slideInProgress)
            reached = now;
          if (reached < 0) return kForever;
          return now - reached < kSettleSeconds ? reached + kSettleSeconds - now : -1.0;
        },
        [] { return std::string("to the menu"); });
    stillShare = run.stillCpuShare(stillSeconds, "still menu");
    walkIntoLevel(run, pack, level);
  }
  std::filesystem::remove_all(userDir);

  if (!logFile.empty())
    if (FILE* f = std::fopen(logFile.c_str(), "a")) {
      for (const auto& r : run.frames)
        std::fprintf(f, "%s\t%s\t%s\t%.4f\t%.3f\t%.3f\n", scenario.c_str(), r.scene.c_str(), r.phase.c_str(),
                     r.endSeconds, r.lengthMs, r.cpuMs);
      std::fclose(f);
    }
  if (scenario == "play") printPlay(run.frames, pack, level, moves->size());
  if (scenario == "menu") {
    std::vector<double> slide, slideCpu;
    for (std::size_t i = 1; i < run.frames.size(); ++i)
      if (run.frames[i].phase == "scene slide") {
        slide.push_back(run.frames[i].lengthMs);
        slideCpu.push_back(run.frames[i].cpuMs);
      }
    std::printf("From the main menu into %s %d by Play, the pack and the level\n", pack.c_str(), level);
    printStats("scene slide", statsOf(slide), statsOf(slideCpu));
  }
  std::printf("CPU while the %s stands still for %.0f s: %.2f %%\n",
              scenario == "play"    ? "win screen"
              : scenario == "board" ? "board"
                                    : "main menu",
              stillSeconds, 100 * stillShare);
  return 0;
}
