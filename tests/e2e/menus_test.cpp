// The whole road through the menus on the headless backend, from fresh preferences: build index 0,
// the start screen, the main menu, the "easy" pack, level 1 won by pointer drags of its optimal
// solution, Next, and back to the level grid, which then shows level 1's stars and level 2 open.
// Every scene change after the start screen must have come through the slide, forward from the
// right and backward from the left.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/solver/Solver.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/e2e/headless_game.h"
#include "ui/LevelSelectObject.h"
#include "engine/transitions/SlideMaster.h"

namespace {

struct SceneLoad {
  std::string scene;
  bool throughSlide;
  SlideMaster::dir side;
};

class MenusRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // Half the reference screen: the layout scales, and the software renderer draws four times less.
    boot(540, 960, "English");
  }
  // A fresh run on fresh preferences with this screen and device language.
  void boot(int width, int height, const std::string& language) {
    if (game_) TearDown();
    loads_.clear();
    game_ = std::make_unique<e2e::HeadlessGame>(
        e2e::HeadlessGameOptions("menus-e2e").screen(width, height).device(language).startIn(""));
    world().sceneLoaded.add(this, 1, [this](const std::string& scene, int) {
      loads_.push_back({scene, SlideMaster::slideInProgress, SlideMaster::lastDirection});
    });
  }
  void TearDown() override {
    if (!game_) return;
    world().sceneLoaded.remove(this, 1);
    game_.reset();
  }
  eng::World& world() { return game_->world(); }
  plat::HeadlessBackend& backend() const { return game_->backend(); }
  // Start-up straight into a menu scene, as the run harness's start scene does.
  bool startIn(const std::string& scene) {
    setStartSceneOverride(scene);
    game_->start();
    if (!settleIn(scene)) return false;
    // The first scene rises out of the one-time fade, whose panel takes the pointer until it is clear.
    frames(40);
    return true;
  }
  eng::GameObject* shown(const std::string& name) { return game_->shown(name); }
  static plat::RectF rectOf(const eng::GameObject* o) {
    const auto* r = o->getComponent<eng::UiRect>();
    return r ? r->screenRect() : plat::RectF{};
  }
  std::vector<std::string> playedClips() const {
    std::vector<std::string> out;
    for (const auto& c : backend().audioCalls())
      if (c.op == plat::AudioCall::Op::Play) out.push_back(c.clipFile);
    return out;
  }

  void frames(int n) { game_->frames(n); }
  bool settleIn(const std::string& scene, int maxFrames = 600) { return game_->settleIn(scene, maxFrames); }
  // Plays script lines through the same input road a player's pointer takes.
  void play(const std::string& script) { ASSERT_TRUE(game_->play(script, 2000)); }

  LevelSelectObject* levelButton(const std::string& number) {
    for (eng::GameObject* o : world().sceneObjects())
      if (o->name() == number && o->activeInHierarchy())
        if (auto* l = o->getComponentInChildren<LevelSelectObject>()) return l;
    return nullptr;
  }

  std::unique_ptr<e2e::HeadlessGame> game_;
  std::vector<SceneLoad> loads_;
};

// The optimal moves of a shipped level, from the solver, as drag-cell lines.
std::string solutionScript(const std::string& pack, int number) {
  const auto solved = e2e::solveShipped(pack, number);
  if (!solved) return {};
  std::string script;
  for (const SolveMove& m : solved->result.moves) {
    script += e2e::dragCellLine(m);
    // The slide runs over several frames; the next drag waits for it.
    script += "wait 30\n";
  }
  return script;
}

TEST_F(MenusRoad, FromStartUpToAWonLevelAndBackToTheGrid) {
  const std::string winning = solutionScript("easy", 1);
  ASSERT_FALSE(winning.empty()) << "level easy 1 could not be solved";

  game_->start();
  ASSERT_TRUE(settleIn("start", 10));
  ASSERT_TRUE(settleIn("main_menu"));

  play("click Play\n");
  ASSERT_TRUE(settleIn("level_packs"));
  play("click easy\n");
  ASSERT_TRUE(settleIn("level_select"));
  EXPECT_EQ(eng::Prefs::getString("SelectedDifficulty"), "easy");

  // A fresh install: only level 1 is open, with no stars.
  frames(2);
  ASSERT_TRUE(levelButton("1") && levelButton("2"));
  EXPECT_EQ(levelButton("1")->starNumber, 0);
  EXPECT_EQ(levelButton("2")->levelNumberText, nullptr) << "level 2 must start locked";

  play("click 1\n");
  ASSERT_TRUE(settleIn("main"));
  EXPECT_EQ(eng::Prefs::getInt("SelectedLevel"), 1);
  GameManager* gm = GameManager::instance;
  ASSERT_NE(gm, nullptr);
  // The opening wave of tiles first; the board takes drags once it is over.
  for (int i = 0; i < 600 && gm->levelBeginAnim; ++i) frames(1);
  frames(30);

  play(winning);
  ASSERT_NE(gm->winScreen, nullptr);
  for (int i = 0; i < 900 && !gm->winScreen->activeInHierarchy(); ++i) frames(1);
  ASSERT_TRUE(gm->winScreen->activeInHierarchy()) << "the level was not won; moves: " << gm->movesCount;
  frames(60);

  // Stored by the level end and by the dispatcher.
  EXPECT_EQ(eng::Prefs::getInt("Leveleasy1"), 3) << "the optimal solution earns three stars";
  EXPECT_EQ(eng::Prefs::getInt("easyCompleted1"), 1);
  EXPECT_EQ(eng::Prefs::getInt("Leveleasy2unlocked"), 1);
  EXPECT_EQ(eng::Prefs::getInt("onesignaleasy"), 1);

  play("click Next\n");
  ASSERT_TRUE(settleIn("main"));
  EXPECT_EQ(eng::Prefs::getInt("SelectedLevel"), 2);
  ASSERT_NE(GameManager::instance, nullptr);
  EXPECT_EQ(GameManager::instance->LevelNumber, 2);
  for (int i = 0; i < 600 && GameManager::instance->levelBeginAnim; ++i) frames(1);

  // Back out of the puzzle to the menu, then forward to the grid again.
  play("click Menu\n");
  ASSERT_TRUE(settleIn("main_menu"));
  play("click Play\n");
  ASSERT_TRUE(settleIn("level_packs"));
  play("click easy\n");
  ASSERT_TRUE(settleIn("level_select"));
  frames(2);

  LevelSelectObject* one = levelButton("1");
  LevelSelectObject* two = levelButton("2");
  LevelSelectObject* three = levelButton("3");
  ASSERT_TRUE(one && two && three);
  const eng::SpriteAsset star = eng::Resources::loadSprite("Sprites/ui/star");
  EXPECT_EQ(one->starNumber, 3);
  for (eng::UiImage* s : {one->star1, one->star2, one->star3}) {
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->sprite, star);
  }
  ASSERT_NE(two->levelNumberText, nullptr) << "level 2 must be open";
  EXPECT_EQ(two->levelNumberText->text(), "2");
  EXPECT_EQ(two->starNumber, 0);
  EXPECT_NE(two->star1->sprite, star);
  EXPECT_EQ(three->levelNumberText, nullptr) << "level 3 stays locked";

  // The back button, then the back key, lead out again.
  play("click Back\n");
  ASSERT_TRUE(settleIn("level_packs"));
  play("key Escape\n");
  ASSERT_TRUE(settleIn("main_menu"));

  // Every change after the start screen came through the slide, from the side its direction says.
  const std::vector<std::pair<std::string, SlideMaster::dir>> expected = {
      {"level_packs", SlideMaster::dir::RIGHT},  {"level_select", SlideMaster::dir::RIGHT},
      {"main", SlideMaster::dir::RIGHT},         {"main", SlideMaster::dir::RIGHT},
      {"main_menu", SlideMaster::dir::LEFT},     {"level_packs", SlideMaster::dir::RIGHT},
      {"level_select", SlideMaster::dir::RIGHT}, {"level_packs", SlideMaster::dir::LEFT},
      {"main_menu", SlideMaster::dir::LEFT},
  };
  ASSERT_GE(loads_.size(), 3u);
  EXPECT_EQ(loads_[0].scene, "startup");
  EXPECT_EQ(loads_[1].scene, "start");
  EXPECT_EQ(loads_[2].scene, "main_menu") << "the start screen leads on by itself";
  ASSERT_EQ(loads_.size(), 3 + expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const SceneLoad& l = loads_[3 + i];
    EXPECT_EQ(l.scene, expected[i].first) << "load " << 3 + i;
    EXPECT_TRUE(l.throughSlide) << l.scene << " was loaded without the slide";
    EXPECT_EQ(l.side, expected[i].second) << l.scene;
  }
}

// The phone's back key on each menu screen runs the action of the screen shown last: one step
// back, through the slide from the left, and out of the game from the main menu.
// A player who presses the next screen's button as soon as it stands still, while the panel is
// still sliding off it, is taken on: the press used to stop the panel and load nothing.
TEST_F(MenusRoad, APressWhileThePanelLeavesGoesOn) {
  boot(540, 960, "English");
  ASSERT_TRUE(startIn("main_menu"));
  play("click Play\n");
  ASSERT_TRUE(game_->runUntil([this] { return world().activeSceneName() == "level_packs"; }, 200));
  play("wait-for easy\n");
  ASSERT_TRUE(SlideMaster::slideInProgress) << "the press is to come while the panel still moves";
  play("click easy\n");
  EXPECT_TRUE(settleIn("level_select"));
}

TEST_F(MenusRoad, EscapeGoesBackOneScreenOnEveryMenu) {
  struct Case {
    const char* from;
    const char* to;  // nullptr: the game quits
  };
  const Case cases[] = {{"level_select", "level_packs"}, {"level_packs", "main_menu"}, {"main_menu", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    boot(540, 960, "English");
    ASSERT_TRUE(startIn(c.from));
    frames(5);
    loads_.clear();
    play("key Escape\n");
    if (c.to) {
      ASSERT_TRUE(settleIn(c.to));
      ASSERT_EQ(loads_.size(), 1u) << "one press, one step";
      EXPECT_TRUE(loads_[0].throughSlide);
      EXPECT_EQ(loads_[0].side, SlideMaster::dir::LEFT);
      EXPECT_FALSE(world().quitRequested());
    } else {
      EXPECT_TRUE(world().quitRequested());
      EXPECT_TRUE(loads_.empty());
    }
  }
}

// The main menu's sound button, pressed by the pointer: music stops, no button clicks through a
// walk across the menus, and the choice is stored; pressed again, the music and the clicks return.
TEST_F(MenusRoad, TheSoundButtonSilencesEffectsAndMusicUntilPressedAgain) {
  ASSERT_TRUE(startIn("main_menu"));
  ASSERT_NE(SoundManager::Instance, nullptr);
  const eng::AudioSource* music = SoundManager::Instance->backgroundMusic;
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(backend().isPlaying(music->player())) << "music plays on a fresh install";

  play("click Sound\n");
  EXPECT_EQ(eng::Prefs::getInt("soundon", 1), 0);
  EXPECT_FALSE(backend().isPlaying(music->player()));
  backend().clearAudioCalls();

  play("click Play\n");
  ASSERT_TRUE(settleIn("level_packs"));
  play("click easy\nwait 5\n");
  ASSERT_TRUE(settleIn("level_select"));
  play("click Back\n");
  ASSERT_TRUE(settleIn("level_packs"));
  play("click Back\n");
  ASSERT_TRUE(settleIn("main_menu"));
  EXPECT_TRUE(playedClips().empty()) << "sound is off: " << ::testing::PrintToString(playedClips());
  EXPECT_FALSE(backend().isPlaying(music->player()));

  play("click Sound\n");
  EXPECT_EQ(eng::Prefs::getInt("soundon", 0), 1);
  EXPECT_TRUE(backend().isPlaying(music->player()));
  backend().clearAudioCalls();
  play("click Play\n");
  const auto clips = playedClips();
  EXPECT_EQ(std::count(clips.begin(), clips.end(), std::string("click.wav")), 1);
}

// Every button of every menu screen stays on screen and clear of the others, from tall phones
// through tablets to square and wide desktop windows. The level grid scrolls, so its lower rows may
// run past the bottom edge, but never past the sides.
TEST_F(MenusRoad, MenuButtonsStayOnScreenAndApartAtEveryShape) {
  const std::pair<int, int> screens[] = {{540, 960}, {720, 1280}, {1200, 1600}, {900, 900}, {1280, 720}};
  for (auto [w, h] : screens) {
    for (const char* scene : {"main_menu", "level_packs", "level_select"}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " " + scene);
      boot(w, h, "English");
      ASSERT_TRUE(startIn(scene));
      frames(3);
      std::vector<std::pair<std::string, plat::RectF>> buttons;
      for (eng::GameObject* o : world().sceneObjects())
        if (o->activeInHierarchy() && o->getComponent<eng::UiButton>()) buttons.push_back({o->name(), rectOf(o)});
      ASSERT_GE(buttons.size(), 5u);
      const bool scrolls = std::string(scene) == "level_select";
      for (const auto& [name, r] : buttons) {
        EXPECT_GE(r.x, 0) << name;
        EXPECT_LE(r.x + r.w, static_cast<float>(w) + 0.5f) << name;
        EXPECT_LE(r.y + r.h, static_cast<float>(h) + 0.5f) << name;
        if (!scrolls) {
          EXPECT_GE(r.y, 0) << name;
        }
      }
      for (std::size_t i = 0; i < buttons.size(); ++i)
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
          const plat::RectF &a = buttons[i].second, &b = buttons[j].second;
          const bool apart =
              a.x + a.w <= b.x + 0.5f || b.x + b.w <= a.x + 0.5f || a.y + a.h <= b.y + 0.5f || b.y + b.h <= a.y + 0.5f;
          EXPECT_TRUE(apart) << buttons[i].first << " overlaps " << buttons[j].first;
        }
    }
  }
}

// The pack cards' titles and progress lines are placed across the card's whole rectangle, so the
// card's face has to fill that rectangle: a face kept to its picture's shape in a flatter card
// leaves the title hanging off its left edge and the last star off its right.
TEST_F(MenusRoad, PackCardFacesFillTheCardsTheirLabelsArePlacedIn) {
  const std::pair<int, int> screens[] = {{540, 960}, {1280, 720}};
  for (auto [w, h] : screens) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    boot(w, h, "English");
    ASSERT_TRUE(startIn("level_packs"));
    const std::string file =
        (std::filesystem::temp_directory_path() / ("pellway-cards-" + std::to_string(w) + ".png")).string();
    play("wait 3\nscreenshot " + file + "\n");
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(shot);
    std::filesystem::remove(file);
    // Screen pixels have their origin at the lower left, the picture's rows run from the top.
    auto at = [&](float x, float y) {
      const int px = static_cast<int>(x), py = rgba->h - 1 - static_cast<int>(y);
      const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + py * rgba->pitch + px * 4;
      return std::array<int, 3>{p[0], p[1], p[2]};
    };
    int cards = 0;
    for (eng::GameObject* o : world().sceneObjects()) {
      if (!o->activeInHierarchy() || !o->parent() || o->parent()->name() != "Packs") continue;
      ++cards;
      const plat::RectF r = rectOf(o);
      const float mid = r.y + r.h / 2;
      // Left of the title and between the progress line and the stars: plain card face.
      const auto edge = at(r.x + r.w * 0.04f, mid), inside = at(r.x + r.w * 0.6f, mid);
      for (int c = 0; c < 3; ++c)
        EXPECT_LE(std::abs(edge[static_cast<std::size_t>(c)] - inside[static_cast<std::size_t>(c)]), 12)
            << o->name() << ": the card's left end shows the backdrop, not the card";
    }
    EXPECT_EQ(cards, 7) << "the day's card and six packs";
    SDL_FreeSurface(rgba);
  }
}

// For a right-to-left reader the menus mirror: the back button sits at the top right, a pack's
// title at the right of its card with the stars on the left, the level grid starts at the right,
// the main menu's row starts with the sound toggle on the right, the puzzle's top bar starts with
// the home button and the level number on the right, and the editor's controls with Save.
TEST_F(MenusRoad, ArabicMenusReadFromTheRight) {
  struct Case {
    const char* language;
    bool mirrored;
  };
  for (const Case& c : {Case{"English", false}, Case{"Arabic", true}}) {
    SCOPED_TRACE(c.language);
    boot(540, 960, c.language);
    auto centreX = [this](const char* name) {
      eng::GameObject* o = shown(name);
      EXPECT_NE(o, nullptr) << name;
      if (!o) return 0.0f;
      const plat::RectF r = rectOf(o);
      return r.x + r.w / 2;
    };
    ASSERT_TRUE(startIn("main_menu"));
    frames(3);
    EXPECT_EQ(centreX("Sound") > centreX("Quit"), c.mirrored);

    play("click Play\n");
    ASSERT_TRUE(settleIn("level_packs"));
    EXPECT_EQ(centreX("Back") > 270, c.mirrored);
    eng::GameObject* card = shown("easy");
    ASSERT_NE(card, nullptr);
    const plat::RectF title = rectOf(card->findChild("Title")), stars = rectOf(card->findChild("Stars"));
    EXPECT_EQ(title.x > stars.x, c.mirrored);

    play("click easy\n");
    ASSERT_TRUE(settleIn("level_select"));
    frames(2);
    EXPECT_EQ(centreX("Back") > 270, c.mirrored);
    EXPECT_EQ(centreX("1") > centreX("2"), c.mirrored);
    EXPECT_EQ(centreX("5") > centreX("1"), !c.mirrored);
    // The sixth level opens the second row under the first.
    EXPECT_NEAR(centreX("6"), centreX("1"), 0.5f);

    // The puzzle's top bar reads the same way: home and the level number first, then the moves and pause.
    play("click 1\n");
    ASSERT_TRUE(settleIn("main"));
    frames(2);
    EXPECT_EQ(centreX("Menu") > centreX("Pause"), c.mirrored);
    EXPECT_EQ(centreX("LevelBox") > centreX("MovesBox"), c.mirrored);
    EXPECT_EQ(centreX("LevelBox") > centreX("Menu"), !c.mirrored);

    // So do the editor's controls and the line under its board: Save first, the moves before the optimum.
    play("click Menu\n");
    ASSERT_TRUE(settleIn("main_menu"));
    frames(3);
    play("click Create\n");
    ASSERT_TRUE(settleIn("editor"));
    frames(3);
    EXPECT_EQ(centreX("EditorSave") > centreX("EditorTestPlay"), c.mirrored);
    EXPECT_EQ(centreX("MovesCounter") > centreX("OptimumText"), c.mirrored);
  }
}

}  // namespace
