// The monkey: the whole game from build index 0, played by seeded random presses, drags, keys
// (bursts of the back key among them) and clicks on whatever button is shown, with extra clicks
// and keys while a scene slide runs. After every frame it looks for what a player would call
// stuck: game time stopped with no pause menu to restart it, a scene slide that never ends or is
// held still by stopped game time, and (at checkpoints) a screen where the back key does nothing.
//
// A few seeds run in every test tree. scripts/monkey.sh runs thousands and prints the seeds that
// failed; one replays with PELLWAY_MONKEY_FIRST_SEED=<seed> PELLWAY_MONKEY_SEEDS=1.
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/Constants.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "tests/e2e/headless_game.h"
#include "engine/transitions/SlideMaster.h"

namespace {

long envNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  const long n = std::strtol(v, &end, 10);
  return end && *end == '\0' ? n : fallback;
}

// Frames a state may last before it counts as stuck: well past the longest legitimate one (a
// slide in, a scene load and a slide out take about 70 frames; a pause menu fades in 20).
constexpr int kFrozenFrames = 90;
constexpr int kSlideFrames = 300;
// A slide never needs game time stopped; a few frames allow for the order of one frame's updates.
constexpr int kSlideStoppedFrames = 5;
// Frames given to the back key to show its effect (the pause menu refuses a second press for
// 0.8 s).
constexpr int kEscapeSettleFrames = 60;

class Monkey {
 public:
  Monkey(unsigned seed, int frames) : seed_(seed), frames_(frames), rng_(seed) {}

  // "" when the run held; else what was stuck, where and when. The back key on the main menu
  // ends the game as it should; the monkey then starts it again, until its frames are used.
  std::string run() {
    while (frame_ < frames_ && problem_.empty()) {
      // Each life starts somewhere else, as --start-scene does, so every scene gets its share.
      static const char* const kStarts[] = {"", "main_menu", "level_packs", "level_select", "main", "editor"};
      const std::string start = kStarts[pick(6)];
      const std::string pack =
          Constants::Difficulty[static_cast<std::size_t>(pick(static_cast<int>(Constants::Difficulty.size())))];
      e2e::HeadlessGameOptions options("monkey-" + std::to_string(seed_));
      options.screen(360, 640).chooseLevel(pack, 1 + pick(3)).startIn(start);
      // Half the lives begin on a fresh device, where the privacy question opens over the scene.
      if (pick(2) == 0) options.consentUnanswered();
      e2e::HeadlessGame game(options);
      game_ = &game;
      pending_.clear();
      frozenFor_ = slidingFor_ = slideStoppedFor_ = 0;
      game.start();
      int nextProbe = frame_ + 400;
      const int lifeEnd = frame_ + 600 + pick(600);
      for (; frame_ < frames_ && frame_ < lifeEnd && problem_.empty() && !world().quitRequested(); ++frame_) {
        if (pending_.empty()) chooseAction();
        step();
        if (frame_ >= nextProbe) {
          probeEscape();
          nextProbe = frame_ + 400;
        }
      }
      if (problem_.empty() && !world().quitRequested()) probeEscape();
      game_ = nullptr;
    }
    return problem_;
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  float coordinate(float size) { return std::uniform_real_distribution<float>(0, size)(rng_); }

  eng::World& world() { return game_->world(); }
  plat::HeadlessBackend& input() { return game_->backend(); }

  // Runs one frame: this frame's input, the frame, then the detectors.
  void step() {
    if (!pending_.empty()) {
      pending_.front()();
      pending_.erase(pending_.begin());
    }
    game_->frame();
    visited_.insert(world().activeSceneName());
    if (world().quitRequested()) return;
    const bool paused = game_->shown("PauseMenu") != nullptr;
    frozenFor_ = eng::Time::timeScale() <= 0.0f && !paused ? frozenFor_ + 1 : 0;
    if (frozenFor_ > kFrozenFrames) fail("game time stopped with no pause menu shown");
    slidingFor_ = SlideMaster::slideInProgress ? slidingFor_ + 1 : 0;
    if (slidingFor_ > kSlideFrames) fail("a scene slide that never ends");
    // The slide runs on game time: stopped, its panel stays across the screen over everything,
    // a pause menu included, and takes every tap.
    slideStoppedFor_ = SlideMaster::slideInProgress && eng::Time::timeScale() <= 0.0f ? slideStoppedFor_ + 1 : 0;
    if (slideStoppedFor_ > kSlideStoppedFrames) fail("a scene slide stopped by game time, its panel over the screen");
  }

  void fail(const std::string& what) {
    if (!problem_.empty()) return;
    std::ostringstream s;
    s << what << " (scene " << world().activeSceneName() << ", frame " << frame_ << ", time scale "
      << eng::Time::timeScale() << ")";
    problem_ = s.str();
  }

  std::vector<eng::GameObject*> usableButtons() {
    std::vector<eng::GameObject*> found;
    for (eng::GameObject* o : world().sceneObjects()) {
      if (!o->activeInHierarchy()) continue;
      auto* button = o->getComponent<eng::UiButton>();
      if (button && o->getComponent<eng::UiRect>() && button->isActiveAndEnabled() && button->isInteractable())
        found.push_back(o);
    }
    return found;
  }

  void queue(std::function<void()> f) { pending_.push_back(std::move(f)); }
  void idle(int frames) {
    for (int i = 0; i < frames; ++i) queue([] {});
  }
  void click() {
    const auto buttons = usableButtons();
    if (buttons.empty()) return idle(1);
    const plat::RectF r = buttons[static_cast<std::size_t>(pick(static_cast<int>(buttons.size())))]
                              ->getComponent<eng::UiRect>()
                              ->screenRect();
    const float x = r.x + r.w / 2, y = r.y + r.h / 2;
    queue([this, x, y] { input().pointerPress(x, y); });
    queue([this] { input().pointerRelease(); });
  }
  void drag() {
    const float w = static_cast<float>(360), h = static_cast<float>(640);
    float x = coordinate(w), y = coordinate(h);
    const float dx = (coordinate(2) - 1) * 150, dy = (coordinate(2) - 1) * 150;
    const int steps = 2 + pick(10);
    queue([this, x, y] { input().pointerPress(x, y); });
    for (int i = 1; i <= steps; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(steps);
      queue([this, x, y, dx, dy, f] { input().pointerMove(x + dx * f, y + dy * f); });
    }
    queue([this] { input().pointerRelease(); });
  }
  void tap() {
    const float x = coordinate(360), y = coordinate(640);
    queue([this, x, y] { input().pointerPress(x, y); });
    idle(pick(3));
    queue([this] { input().pointerRelease(); });
  }
  void keys(int count) {
    for (int i = 0; i < count; ++i) queue([this] { input().keyPress(plat::Key::Escape); });
  }

  void chooseAction() {
    // While a slide runs, the monkey hammers it: that is where the game froze before.
    if (SlideMaster::slideInProgress && pick(2) == 0) {
      if (pick(2) == 0)
        click();
      else
        keys(1 + pick(3));
      return;
    }
    const int r = pick(100);
    if (r < 30)
      click();
    else if (r < 45)
      drag();
    else if (r < 60)
      tap();
    else if (r < 68)
      keys(1);
    else if (r < 72)
      keys(2 + pick(6));  // a burst of back keys
    else if (r < 74)
      queue([this] { input().keyPress(plat::Key::Enter); });
    else
      idle(1 + pick(40));
  }

  // What the back key can visibly change: the scene, the shown objects, the time scale.
  std::string signature() {
    std::string s = world().activeSceneName() + "|" + std::to_string(eng::Time::timeScale()) + "|";
    for (eng::GameObject* o : world().sceneObjects())
      if (o->activeInHierarchy() && o->getComponent<eng::UiButton>()) s += o->name() + ",";
    return s;
  }

  // On a settled screen, the back key must do something: leave the scene, or open or close a
  // menu. Two tries, for a menu that refuses a press right after it opened.
  void probeEscape() {
    if (!problem_.empty()) return;
    for (int i = 0; i < 300 && SlideMaster::slideInProgress && problem_.empty(); ++i, ++frame_) step();
    idle(kEscapeSettleFrames);
    while (!pending_.empty() && problem_.empty() && !world().quitRequested()) {
      step();
      ++frame_;
    }
    if (!problem_.empty() || world().quitRequested() || world().activeSceneName() == "start") return;
    const std::string before = signature();
    for (int attempt = 0; attempt < 2; ++attempt) {
      keys(1);
      idle(kEscapeSettleFrames);
      while (!pending_.empty() && problem_.empty() && !world().quitRequested()) {
        step();
        ++frame_;
      }
      if (!problem_.empty() || world().quitRequested() || signature() != before) return;
    }
    fail("the back key does nothing here");
  }

  unsigned seed_;
  int frames_;
  std::mt19937 rng_;
  e2e::HeadlessGame* game_ = nullptr;
  std::vector<std::function<void()>> pending_;
  int frame_ = 0;
  int frozenFor_ = 0;
  int slidingFor_ = 0;
  int slideStoppedFor_ = 0;
  std::string problem_;

 public:
  std::set<std::string> visited_;
};

TEST(Monkey, SeededRandomPlayNeverLeavesTheGameStuck) {
  const long first = envNumber("PELLWAY_MONKEY_FIRST_SEED", 1);
  const long count = envNumber("PELLWAY_MONKEY_SEEDS", 3);
  const int frames = static_cast<int>(envNumber("PELLWAY_MONKEY_FRAMES", 2400));
  for (long seed = first; seed < first + count; ++seed) {
    Monkey monkey(static_cast<unsigned>(seed), frames);
    const std::string problem = monkey.run();
    std::string scenes;
    for (const std::string& s : monkey.visited_) scenes += " " + s;
    std::printf("monkey seed %ld visited:%s\n", seed, scenes.c_str());
    // The seed is what replays it; the line is what scripts/monkey.sh collects.
    if (!problem.empty()) std::printf("monkey seed %ld failed: %s\n", seed, problem.c_str());
    EXPECT_EQ(problem, "") << "replay: PELLWAY_MONKEY_FIRST_SEED=" << seed << " PELLWAY_MONKEY_SEEDS=1";
  }
}

}  // namespace
