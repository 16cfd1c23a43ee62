// The level grid answering a player, on the real "level_select" scene: the next level to play is
// ringed and scrolled into view, a tap on a locked level shakes it, knocks and tags it without
// leaving the grid, and the mouse wheel scrolls the grid while the pointer is over it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/Ui.h"
#include "localization/ArabicShaper.h"
#include "localization/LanguageManager.h"
#include "platform/Log.h"
#include "tests/e2e/headless_game.h"
#include "tests/logical_lines.h"
#include "ui/ScrollView.h"

namespace {

using Op = plat::AudioCall::Op;

// Easy won up to and including `won`, each with two stars, every following level up to `open`
// unlocked as well.
std::map<std::string, int> easyProgress(int won, int open) {
  std::map<std::string, int> p;
  for (int n = 1; n <= open; ++n) p["Leveleasy" + std::to_string(n) + "unlocked"] = 1;
  for (int n = 1; n <= won; ++n) {
    p["easyCompleted" + std::to_string(n)] = 1;
    p["Leveleasy" + std::to_string(n)] = 2;
  }
  return p;
}

struct Grid {
  explicit Grid(std::map<std::string, int> stored, int width = 540, int height = 960, std::string language = "English")
      : game(e2e::HeadlessGameOptions("level-select")
                 .screen(width, height)
                 .device(std::move(language))
                 .startIn("level_select")
                 .stored(std::move(stored))) {
    plat::EngineLog::setEcho(false);
    eng::Prefs::setString("SelectedDifficulty", "easy");
    game.start();
  }
  // In, and past the screen's fade-in, which takes the taps while it lasts.
  bool ready() { return game.settleIn("level_select") && game.play("wait 60\n"); }
  ScrollView* scroll() {
    eng::GameObject* v = game.shown("Viewport");
    return v ? v->getComponent<ScrollView>() : nullptr;
  }
  eng::GameObject* button(int level) {
    eng::GameObject* grid = game.shown("Levels");
    return grid ? grid->findChild(std::to_string(level)) : nullptr;
  }
  int plays(const std::string& file) {
    int n = 0;
    for (const plat::AudioCall& c : game.backend().audioCalls())
      if (c.op == Op::Play && c.clipFile == file) ++n;
    return n;
  }
  e2e::HeadlessGame game;
};

struct NextCase {
  const char* name;
  int won, open;
  int marked;       // 0: nothing marked
  int skipped = 0;  // an open level left unwon among the won ones
  int width = 540, height = 960;
};

class NextLevel : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextLevel, IsRingedAndScrolledIntoView) {
  const NextCase& c = GetParam();
  auto stored = easyProgress(c.won, c.open);
  if (c.skipped > 0) {
    stored.erase("easyCompleted" + std::to_string(c.skipped));
    stored.erase("Leveleasy" + std::to_string(c.skipped));
  }
  Grid g(stored, c.width, c.height);
  ASSERT_TRUE(g.ready());
  eng::GameObject* ring = g.game.shown("NextLevelMark");
  if (c.marked == 0) {
    EXPECT_EQ(ring, nullptr) << "a level is marked although every open level is won";
    return;
  }
  ASSERT_NE(ring, nullptr);
  eng::GameObject* button = g.button(c.marked);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(ring->parent() && ring->parent()->parent() && ring->parent()->parent()->parent() == button)
      << "the ring is not on level " << c.marked;
  // The whole button shows between the title bar and the screen's bottom.
  const plat::RectF b = button->getComponent<eng::UiRect>()->screenRect();
  const plat::RectF header = g.game.shown("Header")->getComponent<eng::UiRect>()->screenRect();
  EXPECT_GE(b.y, 0.0f) << "level " << c.marked << " is below the screen";
  EXPECT_LE(b.y + b.h, header.y) << "level " << c.marked << " is under the title bar";
}

INSTANTIATE_TEST_SUITE_P(Progress, NextLevel,
                         ::testing::Values(NextCase{"fresh", 0, 1, 1}, NextCase{"midway", 22, 23, 23},
                                           NextCase{"deep_in_the_pack", 37, 38, 38},
                                           // Level 5 skipped (opened, not won) comes before the newest one.
                                           NextCase{"skipped", 9, 10, 5, 5}, NextCase{"all_won", 40, 40, 0},
                                           NextCase{"deep_on_a_wide_window", 37, 38, 38, 0, 1280, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LockedLevel, ATapShakesKnocksAndTagsWithoutLeaving) {
  Grid g(easyProgress(2, 3));
  ASSERT_TRUE(g.ready());
  eng::GameObject* locked = g.button(12);
  ASSERT_NE(locked, nullptr);
  eng::GameObject* face = locked->findChild("Level");
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(g.game.shown("LockedTag"), nullptr);

  ASSERT_TRUE(g.game.play("click 12\n"));
  float widest = 0;
  for (int i = 0; i < 20; ++i) {
    widest = std::max(widest, std::abs(face->localPosition().x));
    g.game.frame();
  }
  EXPECT_GT(widest, 5.0f) << "the locked level did not shake";
  EXPECT_EQ(g.plays("locked.wav"), 1);
  eng::GameObject* tag = g.game.shown("LockedTag");
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->parent(), locked);
  EXPECT_EQ(g.game.world().activeSceneName(), "level_select");
  // The locked level still shows its number, and the tag says what opens it.
  eng::GameObject* number = face->findChild("LockedNumber");
  ASSERT_TRUE(number && number->activeInHierarchy());
  EXPECT_EQ(number->getComponent<eng::UiText>()->text(), "12");
  EXPECT_EQ(g.game.shownText("Label_locked_why"), "Win the level before it first");
  EXPECT_FALSE(g.button(2)->findChild("Level")->findChild("LockedNumber")->activeInHierarchy())
      << "an open level shows one number";

  ASSERT_TRUE(g.game.play("wait 130\n"));
  EXPECT_FLOAT_EQ(face->localPosition().x, 0.0f) << "the face did not come back to rest";
  EXPECT_EQ(g.game.shown("LockedTag"), nullptr);

  // An open level neither shakes nor knocks: it opens.
  ASSERT_TRUE(g.game.play("click 2\nwait 3\n"));
  EXPECT_EQ(g.plays("locked.wav"), 1);
  EXPECT_FLOAT_EQ(g.button(2)->findChild("Level")->localPosition().x, 0.0f);
}

TEST(LockedLevel, TheArabicReasonWrapsIntoLinesThatReadTopToBottom) {
  Grid g(easyProgress(2, 3), 540, 960, "Arabic");
  ASSERT_TRUE(g.ready());
  ASSERT_TRUE(g.game.play("click 12\nwait 2\n"));
  eng::GameObject* why = g.game.shown("Label_locked_why");
  ASSERT_NE(why, nullptr);
  const auto* label = why->getComponent<eng::UiText>();
  const std::string logical = Localization::LanguageManager::Get("locked_why");
  ASSERT_EQ(logical.find('\n'), std::string::npos) << "the table should leave the breaking to the label";
  // The tag's real font and width break the reason by themselves; each line holds the next words
  // in reading order, shaped and ordered on its own.
  const auto shown = label->shown().lines;
  const auto lines = testing_rtl::logicalLines(shown, logical, &Localization::ArabicShaper::LineRuns);
  EXPECT_GE(lines.size(), 2u) << shown.size() << " lines shown, not the reason's words in reading order";
}

TEST(LevelGridWheel, ScrollsWhileThePointerIsOverTheGrid) {
  Grid g(easyProgress(0, 1));
  ASSERT_TRUE(g.ready());
  ScrollView* scroll = g.scroll();
  ASSERT_NE(scroll, nullptr);
  ASSERT_FLOAT_EQ(scroll->offset(), 0.0f);
  // Towards the player: the rows below come up.
  ASSERT_TRUE(g.game.play("move 270 400\nwheel -2\nwait 1\n"));
  EXPECT_FLOAT_EQ(scroll->offset(), 2 * scroll->wheelStep);
  ASSERT_TRUE(g.game.play("wheel 1\nwait 1\n"));
  EXPECT_FLOAT_EQ(scroll->offset(), scroll->wheelStep);
  // Far past either end: held at the ends.
  ASSERT_TRUE(g.game.play("wheel -100\nwait 1\n"));
  const float bottom = scroll->offset();
  EXPECT_GT(bottom, 2 * scroll->wheelStep);
  ASSERT_TRUE(g.game.play("wheel -3\nwait 1\n"));
  EXPECT_FLOAT_EQ(scroll->offset(), bottom);
  // Over the title bar the wheel leaves the grid alone.
  ASSERT_TRUE(g.game.play("move 270 930\nwheel 3\nwait 1\n"));
  EXPECT_FLOAT_EQ(scroll->offset(), bottom);
  ASSERT_TRUE(g.game.play("move 270 400\nwheel 100\nwait 1\n"));
  EXPECT_FLOAT_EQ(scroll->offset(), 0.0f);
}

}  // namespace
