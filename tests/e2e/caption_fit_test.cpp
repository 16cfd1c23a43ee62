// Every language's captions at every screen shape the layouts are held to, tall phones through
// tablets to square and wide windows: the puzzle scene's captions (the tutorials, the tile legend,
// the win screen with its summary and the pack-complete banner) each fit their box at a size still
// near the one designed for them, and on the pack cards the pack's name stays clear of its stars;
// likewise the editor's level-code pill and panel, its controls and the lines around its board.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/Ui.h"
#include "localization/TranslatedText.h"
#include "platform/Log.h"
#include "editor/LevelEditor.h"
#include "tests/e2e/editor_game.h"
#include "tests/e2e/headless_game.h"
#include "ui/OneTimeFadeIn.h"

namespace {

constexpr std::pair<int, int> kScreens[] = {{540, 960}, {720, 1280}, {1200, 1600}, {900, 900}, {1280, 720}};
// A caption may shrink to fit its box, but no further than this share of its designed size.
constexpr float kSmallestShare = 0.8f;

// A label fits when every line stays inside its box, the lines stay inside its height, and it
// kept at least kSmallestShare of its size to get there.
void expectFitsItsBox(const eng::UiText& label, const eng::UiText::Shown& s) {
  ASSERT_FALSE(s.lines.empty()) << "nothing laid out";
  for (std::size_t i = 0; i < s.lines.size(); ++i)
    EXPECT_LE(s.lineWidths[i], s.rectWidth) << "\"" << s.lines[i] << "\" runs out of its box";
  EXPECT_LE(s.height, s.rectHeight) << label.text() << ": " << s.lines.size() << " lines overflow";
  EXPECT_GE(static_cast<float>(s.pixels), kSmallestShare * static_cast<float>(s.basePixels))
      << label.text() << " shrank from " << s.basePixels << " to " << s.pixels << " px to fit";
}

// Where each caption shows: the tutorials on their own levels (their captions show while their
// hand plays), the tile legend on easy 2, where the win screen is opened as well.
struct CaptionLevel {
  const char* pack;
  int level;
  std::vector<const char*> captions;
  bool openWinScreen;
};
const CaptionLevel kCaptionLevels[] = {
    {"easy", 1, {"Label_tutorial_slide"}, false},
    {"medium", 1, {"Label_tutorial_booster"}, false},
    {"easy",
     2,
     {"Label_tutorial_tiles", "Label_level_complete", "Label_pack_complete", "Summary_moves", "Summary_target",
      "Summary_best"},
     true},
};

class CaptionFit : public ::testing::TestWithParam<const char*> {};

eng::GameObject* find(e2e::HeadlessGame& game, const std::string& name) {
  for (eng::GameObject* o : game.world().sceneObjects())
    if (o->name() == name) return o;
  return nullptr;
}

void showWithParents(eng::GameObject* o) {
  for (; o; o = o->parent()) o->setActive(true);
}

TEST_P(CaptionFit, PuzzleCaptionsFitTheirBoxesAtEveryShape) {
  plat::EngineLog::setEcho(false);
  for (auto [w, h] : kScreens) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    for (const CaptionLevel& at : kCaptionLevels) {
      SCOPED_TRACE(std::string(at.pack) + " " + std::to_string(at.level));
      e2e::HeadlessGame game(
          e2e::HeadlessGameOptions("caption-fit").screen(w, h).device(GetParam()).chooseLevel(at.pack, at.level));
      game.start();
      ASSERT_TRUE(game.boardReady());
      if (at.openWinScreen)
        for (const char* name : at.captions) showWithParents(find(game, name));
      game.frames(2);
      for (const char* name : at.captions) {
        SCOPED_TRACE(name);
        eng::GameObject* o = game.shown(name);
        ASSERT_NE(o, nullptr);
        auto* label = o->getComponent<eng::UiText>();
        ASSERT_NE(label, nullptr);
        const eng::UiText::Shown s = label->shown();
        expectFitsItsBox(*label, s);
        // Arabic lines are put in display order one by one, so the label must not wrap them further.
        if (std::string(GetParam()) == "Arabic") {
          EXPECT_EQ(s.lines.size(), 1 + std::count(label->text().begin(), label->text().end(), '\n'))
              << label->text() << " was wrapped by the label";
        }
      }
    }
  }
}

TEST_P(CaptionFit, PackNamesStayClearOfTheirStars) {
  plat::EngineLog::setEcho(false);
  for (auto [w, h] : kScreens) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    e2e::HeadlessGame game(
        e2e::HeadlessGameOptions("caption-fit-packs").screen(w, h).device(GetParam()).startIn("level_packs"));
    game.start();
    ASSERT_TRUE(game.settleIn("level_packs"));
    game.frames(3);
    int cards = 0;
    for (const char* pack : {"easy", "medium", "hard", "extra", "extra2", "extra3"}) {
      SCOPED_TRACE(pack);
      eng::GameObject* card = game.shown(pack);
      ASSERT_NE(card, nullptr);
      ++cards;
      auto* title = card->findChild("Title")->getComponent<eng::UiText>();
      const plat::RectF box = title->gameObject().getComponent<eng::UiRect>()->screenRect();
      const plat::RectF stars = card->findChild("Stars")->getComponent<eng::UiRect>()->screenRect();
      const eng::UiText::Shown s = title->shown();
      ASSERT_FALSE(s.lines.empty());
      ASSERT_GT(s.rectWidth, 0);
      EXPECT_GE(static_cast<float>(s.pixels), kSmallestShare * static_cast<float>(s.basePixels)) << title->text();
      // Where the drawn name ends (from the reading side of its box) against the star row.
      const float scale = box.w / static_cast<float>(s.rectWidth);
      int widest = 0;
      for (int lw : s.lineWidths) widest = std::max(widest, lw);
      const float drawn = static_cast<float>(widest) * scale;
      float left = box.x, right = box.x + drawn;
      if (title->align == eng::TextAlign::Right) {
        left = box.x + box.w - drawn;
        right = box.x + box.w;
      }
      const bool clear = right <= stars.x || left >= stars.x + stars.w;
      EXPECT_TRUE(clear) << title->text() << " spans " << left << ".." << right << ", the stars " << stars.x << ".."
                         << stars.x + stars.w;
    }
    EXPECT_EQ(cards, 6);
  }
}

// The editor's level-code pill and its panel, with the longest refusal and the share note shown.
TEST_P(CaptionFit, EditorCodeCaptionsFitTheirBoxesAtEveryShape) {
  plat::EngineLog::setEcho(false);
  for (auto [w, h] : kScreens) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    e2e::HeadlessGame game(
        e2e::HeadlessGameOptions("caption-fit-editor").screen(w, h).device(GetParam()).startIn("editor"));
    game.start();
    ASSERT_TRUE(game.settleIn("editor"));
    // The run's first screen comes up from behind a fade that takes the presses until it is gone.
    ASSERT_TRUE(game.runUntil(
        [] { return !OneTimeFadeIn::Instance || !OneTimeFadeIn::Instance->gameObject().activeInHierarchy(); }, 120));
    game.frames(3);
    eng::GameObject* pill = game.shown("EditorLevelCode");
    ASSERT_NE(pill, nullptr);
    std::vector<eng::GameObject*> labels{pill->findChild("Caption")};
    ASSERT_TRUE(game.play("click EditorLevelCode\nwait 2\n"));
    labels.push_back(game.shown("CodeHint"));
    // A made-up code: its check fails, and the typo's sentence is the longest the line shows.
    std::string script;
    for (char c : std::string("ABCDEFGH")) script += std::string("key ") + c + "\nwait 1\n";
    ASSERT_TRUE(game.play(script + "click CodePlay\nwait 2\n"));
    for (const char* name : {"CodeTitle", "CodeShareNote", "CodeMessage"}) labels.push_back(game.shown(name));
    for (const char* name : {"CodeShare", "CodePaste", "CodePlay", "CodeEdit", "CodeClose"}) {
      eng::GameObject* b = game.shown(name);
      labels.push_back(b ? b->findChild("Caption") : nullptr);
    }
    for (eng::GameObject* o : labels) {
      ASSERT_NE(o, nullptr);
      SCOPED_TRACE(o->name() + " of " + (o->parent() ? o->parent()->name() : ""));
      auto* label = o->getComponent<eng::UiText>();
      ASSERT_NE(label, nullptr);
      const eng::UiText::Shown s = label->shown();
      expectFitsItsBox(*label, s);
    }
  }
}

// The editor's own controls and the lines over and under its board, in the language's words: each
// control's caption in every state it takes (Save and Saved, Scramble and Done with Undo beside it)
// and the level, pack, grid, moves and optimum lines of a proved level.
TEST_P(CaptionFit, EditorControlsAndLinesFitTheirBoxesAtEveryShape) {
  plat::EngineLog::setEcho(false);
  const std::string language = GetParam();
  for (auto [w, h] : kScreens) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    e2e::Editor e("caption-fit-editor-lines", "extra3", 1, {}, w, h, language);
    ASSERT_TRUE(e.ready());
    LevelEditor* ed = e.editor();
    const auto caption = [&](const char* button) -> eng::UiText* {
      eng::GameObject* b = e.game().shown(button);
      eng::GameObject* c = b ? b->findChild("Caption") : nullptr;
      return c ? c->getComponent<eng::UiText>() : nullptr;
    };
    const auto expectFit = [&](eng::UiText* label, const char* what) {
      SCOPED_TRACE(what);
      ASSERT_NE(label, nullptr);
      expectFitsItsBox(*label, label->shown());
    };
    // Each language says it in its own words; the editor's lines were English-only once.
    if (language != "English") {
      ASSERT_NE(caption("EditorSave"), nullptr);
      EXPECT_NE(caption("EditorSave")->text(), "Save");
    }
    ASSERT_TRUE(e.play(e2e::Editor::place("StartDown", 0, 4) + e2e::Editor::place("PipeVertical", 0, 3) +
                       e2e::Editor::place("FinishUp", 0, 2) + e2e::Editor::place("Crate", 3, 0) +
                       "click EditorScramble\ndrag-cell 0 3 right\nwait 1\n"));
    expectFit(caption("EditorScramble"), "Done");
    expectFit(caption("EditorUndo"), "Undo");
    expectFit(ed->movesCounter, "moves");
    ASSERT_TRUE(e.play("click EditorScramble\n"));
    ASSERT_TRUE(e.proofEnded());
    e.game().frames(2);
    for (const char* button : {"EditorSave", "EditorScramble", "EditorReload", "EditorTestPlay"})
      expectFit(caption(button), button);
    expectFit(ed->levelText, "level");
    expectFit(ed->difficultyText, "pack");
    expectFit(ed->gridText, "grid");
    expectFit(ed->optimumText, "optimum");
    ASSERT_TRUE(e.play("click EditorSave\nwait 2\n"));
    expectFit(caption("EditorSave"), "Saved");
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionFit,
                         ::testing::Values("English", "Arabic", "ChineseTraditional", "ChineseSimplified", "German",
                                           "Spanish", "French", "Italian", "Japanese", "Korean", "Dutch", "Norwegian",
                                           "Portuguese", "Romanian", "Russian", "Turkish"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
