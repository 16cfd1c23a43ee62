// The game as a phone's page holds it: the place the page keeps in the browser's history (how many
// back presses the game answers, and the command line that reopens the screen after a reload),
// every button and the board inside a notched phone's safe area, and the band that offers a newer
// version. Real scenes, real assets, pointer and key input through the script road.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/PagePlace.h"
#include "app/RunOptions.h"
#include "app/ScriptPlayer.h"
#include "core/GameManager.h"
#include "editor/LevelEditor.h"
#include "engine/Object.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "tests/e2e/headless_game.h"
#include "ui/ScrollView.h"

namespace {

using e2e::HeadlessGame;
using e2e::HeadlessGameOptions;

PagePlace placeOf(HeadlessGame& g) {
  auto p = pagePlace(g.world());
  return p ? *p : PagePlace{-1, {"<between screens>"}};
}

// Start-up into scene, past the one-time fade, whose panel takes the pointer until it is clear.
::testing::AssertionResult startOn(HeadlessGame& g, const std::string& scene) {
  g.start();
  if (!g.settleIn(scene)) return ::testing::AssertionFailure() << "never settled in " << scene;
  g.frames(40);
  return ::testing::AssertionSuccess();
}

std::string describe(const PagePlace& p) {
  std::string s = std::to_string(p.backPresses) + " presses:";
  for (const auto& a : p.restartArguments) s += " " + a;
  return s;
}

TEST(PhonePage, TheHistoryFollowsTheBackKeyOnePressAtATime) {
  HeadlessGame g(HeadlessGameOptions("phone-back").startIn("main_menu"));
  ASSERT_TRUE(startOn(g, "main_menu"));
  // The journey a player makes by taps, then back by the back key alone; after each step, how many
  // presses the game answers before one would leave it (the page's history entries above its own).
  struct Step {
    const char* script;
    const char* scene;
    int presses;
  };
  const Step road[] = {
      {"", "main_menu", 0},  // back on the first screen leaves the page
      {"click Play\n", "level_packs", 1},
      {"click easy\n", "level_select", 1},
      {"click 1\n", "main", 1},              // the puzzle pauses on back
      {"wait 90\nkey Escape\n", "main", 2},  // paused: the pause menu's entry on top
      {"key Escape\nwait 90\n", "main", 1},  // one press closes the pause menu only
      {"key Escape\nwait 30\nclick PauseMenu\n", "main_menu", 0},
      {"click Play\nwait-for easy 300\nwait 40\nclick easy\n", "level_select", 1},
      {"key Escape\n", "level_packs", 1},
      {"key Escape\n", "main_menu", 0},
  };
  for (const Step& s : road) {
    SCOPED_TRACE(std::string("after \"") + s.script + "\"");
    ASSERT_TRUE(g.play(s.script));
    ASSERT_TRUE(g.settleIn(s.scene)) << g.world().activeSceneName();
    if (std::string(s.scene) == "main") {
      ASSERT_TRUE(g.boardReady());
    }
    g.frames(5);
    EXPECT_EQ(placeOf(g).backPresses, s.presses) << describe(placeOf(g));
    EXPECT_EQ(placeOf(g).restartArguments.at(1), s.scene);
  }
}

TEST(PhonePage, APopUpOnTheFirstScreenIsOneEntryAndBackClosesIt) {
  HeadlessGame g(HeadlessGameOptions("phone-popup").startIn("main_menu"));
  ASSERT_TRUE(startOn(g, "main_menu"));
  g.frames(5);
  ASSERT_TRUE(g.play("click Privacy\nwait 30\n"));
  EXPECT_EQ(placeOf(g).backPresses, 1) << describe(placeOf(g));
  ASSERT_TRUE(g.play("key Escape\nwait 30\n"));
  EXPECT_EQ(placeOf(g).backPresses, 0) << describe(placeOf(g));
  EXPECT_EQ(g.world().activeSceneName(), "main_menu") << "the press closed the pop-up, not the screen";
}

// The arguments a reload hands the game, as its command line reads them, open the same screen.
TEST(PhonePage, AReloadOpensTheScreenAndLevelItLeft) {
  struct Case {
    const char* script;  // from the main menu
    const char* scene;
  };
  const Case cases[] = {
      {"click Play\n", "level_packs"},
      {"click Play\nwait-for easy 300\nwait 40\nclick easy\n", "level_select"},
      {"click Play\nwait-for easy 300\nwait 40\nclick easy\nwait-for 1 300\nwait 40\nclick 1\n", "main"},
      {"click Create\n", "editor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    // One world at a time: the first run ends before the reload starts, as a page's does.
    PagePlace left;
    std::string title;
    {
      HeadlessGame first(HeadlessGameOptions("phone-reload").startIn("main_menu").stored({{"Leveleasy2unlocked", 1}}));
      ASSERT_TRUE(startOn(first, "main_menu"));
      ASSERT_TRUE(first.play(c.script));
      ASSERT_TRUE(first.settleIn(c.scene));
      first.frames(5);
      left = placeOf(first);
      title = first.shownText("Title");
    }
    std::vector<std::string> argv{"pellway-tubes"};
    argv.insert(argv.end(), left.restartArguments.begin(), left.restartArguments.end());
    std::string error;
    auto options = parseCommandLine(argv, error);
    ASSERT_TRUE(options) << error;
    HeadlessGameOptions again("phone-reloaded");
    again.startIn(options->startScene);
    for (const auto& [key, value] : options->prefs) {
      if (key == "SelectedDifficulty")
        again.pack = value;
      else if (key == "SelectedLevel")
        again.level = std::stoi(value);
    }
    HeadlessGame second(again);
    second.start();
    ASSERT_TRUE(second.settleIn(c.scene));
    second.frames(5);
    EXPECT_EQ(describe(placeOf(second)), describe(left));
    if (std::string(c.scene) == "level_select") {
      EXPECT_EQ(second.shownText("Title"), title);
    }
  }
}

// ------------------------------------------------------------------ safe area

struct Phone {
  const char* name;
  int width, height;  // output pixels at a pixel ratio of 3
  plat::SafeInsets insets;
};
// Portrait phones in CSS pixels times 3, with a cut-out at the top and a home bar at the bottom,
// and one held sideways with the cut-out on the left.
const Phone kPhones[] = {
    {"360x640", 1080, 1920, {0, 3 * 32, 0, 3 * 24}},
    {"320x568", 960, 1704, {0, 3 * 44, 0, 3 * 34}},
    {"412x915", 1236, 2745, {0, 3 * 48, 0, 3 * 28}},
    {"915x412 sideways", 2745, 1236, {3 * 48, 0, 3 * 20, 3 * 21}},
};

bool inside(const plat::RectF& r, const plat::RectF& safe) {
  constexpr float kSlack = 0.5f;  // rounding of the layout
  return r.x >= safe.x - kSlack && r.y >= safe.y - kSlack && r.x + r.w <= safe.x + safe.w + kSlack &&
         r.y + r.h <= safe.y + safe.h + kSlack;
}

bool underScrollList(eng::GameObject* o) {
  for (eng::GameObject* p = o->parent(); p; p = p->parent())
    if (p->getComponent<ScrollView>()) return true;
  return false;
}

// Every button the screen shows, and the board's outer cells, held against the safe rectangle;
// a scrolled list by its viewport's sides and top, as its rows scroll on under the bottom edge
// (and under the header) by design.
void expectAllInside(HeadlessGame& g, const Phone& phone, const std::string& screen) {
  const plat::RectF safe{phone.insets.left, phone.insets.bottom, phone.width - phone.insets.left - phone.insets.right,
                         phone.height - phone.insets.top - phone.insets.bottom};
  int buttons = 0;
  for (eng::GameObject* o : g.world().sceneObjects()) {
    auto* button = o->getComponent<eng::UiButton>();
    auto* rect = o->getComponent<eng::UiRect>();
    if (!button || !rect || !o->activeInHierarchy()) continue;
    if (underScrollList(o)) continue;
    ++buttons;
    const plat::RectF r = rect->screenRect();
    EXPECT_TRUE(inside(r, safe)) << phone.name << ", " << screen << ": button " << o->name() << " at " << r.x << ","
                                 << r.y << " " << r.w << "x" << r.h;
  }
  EXPECT_GT(buttons, 0) << screen;
  for (eng::GameObject* o : g.world().sceneObjects()) {
    if (o->getComponent<ScrollView>() && o->activeInHierarchy()) {
      plat::RectF view = o->getComponent<eng::UiRect>()->screenRect();
      view.h = std::min(view.h, view.y + view.h - safe.y);
      view.y = std::max(view.y, safe.y);
      EXPECT_TRUE(inside(view, safe)) << phone.name << ", " << screen << ": list at " << view.x << "," << view.y << " "
                                      << view.w << "x" << view.h;
    }
  }
  if (GameManager::instance && g.world().activeSceneName() == "main") {
    const int n = GameManager::instance->GridSize;
    eng::Vec3 low, high;
    float cell = 0;
    ASSERT_TRUE(boardCellCentre(0, 0, low, cell));
    ASSERT_TRUE(boardCellCentre(static_cast<float>(n - 1), static_cast<float>(n - 1), high, cell));
    const plat::RectF board{low.x - cell / 2, low.y - cell / 2, high.x - low.x + cell, high.y - low.y + cell};
    EXPECT_TRUE(inside(board, safe)) << phone.name << ": board at " << board.x << "," << board.y << " " << board.w
                                     << "x" << board.h;
  }
}

TEST(PhonePage, EveryButtonAndTheBoardStayInsideTheSafeArea) {
  for (const Phone& phone : kPhones) {
    SCOPED_TRACE(phone.name);
    HeadlessGame g(HeadlessGameOptions("phone-safe")
                       .screen(phone.width, phone.height)
                       .insets(phone.insets)
                       .startIn("main_menu")
                       .stored({{"Leveleasy1", 3}, {"Leveleasy2unlocked", 1}}));
    ASSERT_TRUE(startOn(g, "main_menu"));
    g.backend().announceNewVersion();
    g.frames(5);
    expectAllInside(g, phone, "main menu with the new-version band");
    ASSERT_TRUE(g.play("click NewVersionLater\nclick Play\n"));
    ASSERT_TRUE(g.settleIn("level_packs"));
    expectAllInside(g, phone, "packs");
    ASSERT_TRUE(g.play("click easy\n"));
    ASSERT_TRUE(g.settleIn("level_select"));
    expectAllInside(g, phone, "level select");
    {
      // Scrolled to its end, the list comes to rest with its last row above the home bar, where
      // a finger can still press it.
      const std::string centre = std::to_string(phone.width / 2) + " " + std::to_string(phone.height / 2);
      ASSERT_TRUE(g.play("move " + centre + "\nwheel -100\nwait 10\n"));
      eng::GameObject* last = g.shown("40");
      ASSERT_NE(last, nullptr);
      const plat::RectF r = last->getComponent<eng::UiRect>()->screenRect();
      EXPECT_GE(r.y, phone.insets.bottom - 0.5f) << "the last row rests at " << r.y << ", under the home bar";
      EXPECT_LE(r.y + r.h, phone.height - phone.insets.top) << "scrolled to its end";
      // The rows scrolled off the top pass under the header, which covers the cut-out band too.
      eng::GameObject* header = g.shown("Header");
      ASSERT_NE(header, nullptr);
      const plat::RectF top = header->getComponent<eng::UiRect>()->screenRect();
      EXPECT_GE(top.y + top.h, static_cast<float>(phone.height)) << "the header stops short of the screen's top";
      ASSERT_TRUE(g.play("wheel 100\nwait 10\n"));
    }
    ASSERT_TRUE(g.play("click 1\n"));
    ASSERT_TRUE(g.boardReady());
    g.frames(30);
    expectAllInside(g, phone, "puzzle");
    ASSERT_TRUE(g.play("key Escape\nwait 60\n"));
    expectAllInside(g, phone, "pause menu");
    ASSERT_TRUE(g.play("click PauseMenu\n"));
    ASSERT_TRUE(g.settleIn("main_menu"));
    g.frames(5);
    ASSERT_TRUE(g.play("click Create\n"));
    ASSERT_TRUE(g.settleIn("editor"));
    g.frames(10);
    expectAllInside(g, phone, "editor");
  }
}

// A fingertip is 44 CSS pixels: on a 360-wide phone (here at a pixel ratio of 1) every editor
// control and palette cell is at least that, none of them lies over the board, and no two lie over
// each other (a press there would be a guess between them).
TEST(PhonePage, EditorControlsAreFingertipSizedAndClearOfTheBoard) {
  HeadlessGame g(HeadlessGameOptions("phone-editor").screen(360, 640).startIn("editor"));
  ASSERT_TRUE(startOn(g, "editor"));
  for (const char* size : {"", "click EditorGridUp\nwait 5\nclick EditorGridUp\nwait 5\n"}) {
    ASSERT_TRUE(g.play(size));
    g.frames(5);
    auto* editor = eng::findObjectOfType<LevelEditor>();
    ASSERT_NE(editor, nullptr);
    const float n = static_cast<float>(editor->currentLevelGridSize);
    eng::Vec3 low, high;
    float cell = 0;
    ASSERT_TRUE(boardCellCentre(0, 0, low, cell));
    ASSERT_TRUE(boardCellCentre(n - 1, n - 1, high, cell));
    const plat::RectF board{low.x - cell / 2, low.y - cell / 2, high.x - low.x + cell, high.y - low.y + cell};
    auto apart = [](const plat::RectF& a, const plat::RectF& b) {
      return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
    };
    std::vector<std::pair<std::string, plat::RectF>> shown;
    for (eng::GameObject* o : g.world().sceneObjects()) {
      auto* button = o->getComponent<eng::UiButton>();
      auto* rect = o->getComponent<eng::UiRect>();
      if (!button || !rect || !o->activeInHierarchy()) continue;
      const plat::RectF r = rect->screenRect();
      EXPECT_GE(std::min(r.w, r.h), 44.0f - 0.01f) << o->name() << " is " << r.w << "x" << r.h << " CSS px";
      EXPECT_TRUE(apart(r, board)) << o->name() << " lies over the " << n << "x" << n << " board";
      for (const auto& [name, other] : shown) EXPECT_TRUE(apart(r, other)) << o->name() << " lies over " << name;
      shown.emplace_back(o->name(), r);
    }
    EXPECT_GE(shown.size(), 29u + 6 + 4 + 1) << "the palette, the steppers, the controls and Back";
  }
}

// ------------------------------------------------------------------ new version

TEST(PhonePage, ANewVersionIsOfferedOnceAndItsButtonRestarts) {
  HeadlessGame g(HeadlessGameOptions("phone-version").device("German").startIn("main_menu"));
  ASSERT_TRUE(startOn(g, "main_menu"));
  g.frames(5);
  EXPECT_EQ(g.shown("NewVersionBand"), nullptr) << "nothing to offer yet";
  g.backend().announceNewVersion();
  g.frames(2);
  ASSERT_NE(g.shown("NewVersionBand"), nullptr);
  EXPECT_EQ(g.shownText("NewVersionText"), "Eine neue Version ist bereit.");
  // The band is a pop-up like the others: the back key puts it away, and it does not come back.
  EXPECT_EQ(placeOf(g).backPresses, 1);
  ASSERT_TRUE(g.play("key Escape\nwait 10\n"));
  EXPECT_EQ(g.shown("NewVersionBand"), nullptr);
  EXPECT_EQ(g.world().activeSceneName(), "main_menu");
  ASSERT_TRUE(g.play("click Play\n"));
  ASSERT_TRUE(g.settleIn("level_packs"));
  g.frames(5);
  EXPECT_EQ(g.shown("NewVersionBand"), nullptr) << "put away for this run";
  EXPECT_EQ(g.backend().restartsAsked(), 0);

  HeadlessGame h(HeadlessGameOptions("phone-version-restart").startIn("level_packs"));
  ASSERT_TRUE(startOn(h, "level_packs"));
  h.backend().announceNewVersion();
  ASSERT_TRUE(h.play("wait 2\nclick NewVersionRestart\n"));
  EXPECT_EQ(h.backend().restartsAsked(), 1);
}

}  // namespace
