// The level editor scene, loaded from the real scene builder with the real catalogue, played through
// the script road (tap-cell, click): loading, steps and their preference keys, the grid size change,
// the trace and its solution, and the palette.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/model/CoreManager.h"
#include "engine/Sprite.h"
#include "tests/e2e/editor_game.h"

namespace {

using e2e::catalogue;
using e2e::Editor;
using e2e::idOf;

TEST(EditorLoad, FirstRunOpensAnEmptyFiveByFiveOfEasyLevelOne) {
  Editor e("editor-first");
  ASSERT_TRUE(e.ready());
  LevelEditor* ed = e.editor();
  EXPECT_EQ(ed->difficulty, "easy");
  EXPECT_EQ(ed->currentLevelNumber, 1);
  ASSERT_EQ(ed->LevelGrid.size(), 5);
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y) {
      ASSERT_NE(e.tileAt(x, y), nullptr) << x << "," << y;
      EXPECT_EQ(e.tileAt(x, y)->ID, 0) << "every cell shows the empty-cell piece";
      EXPECT_EQ(e.idAt(x, y), 0);
    }
  EXPECT_EQ(e.text(ed->levelText), "Level: 1");
  EXPECT_EQ(e.text(ed->difficultyText), "Easy");
  EXPECT_EQ(e.text(ed->gridText), "Grid size: 5");
  EXPECT_FALSE(ed->scrambleButton->interactable);
  EXPECT_TRUE(ed->saveButton->interactable);
  EXPECT_EQ(eng::Prefs::getInt("LastEditedLeveleasy", 0), 1) << "loading stores the level";
}

// Each step stores its key and reloads the scene, or does nothing at all.
TEST(EditorSteps, LevelAndPackStepsStoreTheirKeysAndReload) {
  struct Case {
    const char* pack;
    int level;
    const char* button;
    const char* packAfter;
    int levelAfter;
    bool reloads;
  };
  const Case cases[] = {
      {"easy", 1, "EditorPreviousLevel", "easy", 1, false}, {"easy", 3, "EditorPreviousLevel", "easy", 2, true},
      {"medium", 4, "EditorNextLevel", "medium", 5, true},  {"extra3", 2, "EditorPackUp", "extra3", 2, true},
      {"easy", 2, "EditorPackDown", "easy", 2, true},       {"hard", 1, "EditorPackUp", "extra", 1, true},
      {"hard", 1, "EditorPackDown", "medium", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pack) + " " + std::to_string(c.level) + " " + c.button);
    Editor e("editor-steps", c.pack, c.level);
    ASSERT_TRUE(e.ready());
    const int loadsBefore = e.loads;
    ASSERT_TRUE(e.play(std::string("click ") + c.button + "\nwait 3\n"));
    EXPECT_EQ(e.loads - loadsBefore, c.reloads ? 1 : 0);
    if (c.button == std::string("EditorPackUp") || c.button == std::string("EditorPackDown")) {
      EXPECT_EQ(eng::Prefs::getString("LastEditDifficulty", "-"), c.packAfter) << "stored even when unchanged";
    }
    EXPECT_EQ(e.editor()->difficulty, c.packAfter);
    EXPECT_EQ(e.editor()->currentLevelNumber, c.levelAfter);
    EXPECT_EQ(e.text(e.editor()->levelText), "Level: " + std::to_string(c.levelAfter));
  }
}

TEST(EditorGrid, SizeStopsAtItsBounds) {
  Editor e("editor-bounds");
  ASSERT_TRUE(e.ready());
  LevelEditor* ed = e.editor();
  for (int i = 0; i < 8; ++i) ed->IncreaseGrid();
  e.game().frames(1);
  EXPECT_EQ(ed->currentLevelGridSize, 10);
  EXPECT_EQ(ed->LevelGrid.size(), 10);
  for (int i = 0; i < 9; ++i) ed->DecreaseGrid();
  e.game().frames(1);
  EXPECT_EQ(ed->currentLevelGridSize, 4);
  EXPECT_EQ(ed->board.size(), 4);
  EXPECT_EQ(e.text(ed->gridText), "Grid size: 4");
}

TEST(EditorGrid, GrowingAddsEmptyFillCellsAndShrinkingForgetsStartAndFinish) {
  Editor e("editor-grow");
  ASSERT_TRUE(e.ready());
  ASSERT_TRUE(e.buildExamplePipe());
  LevelEditor* ed = e.editor();
  ASSERT_TRUE(ed->startTile);
  ASSERT_TRUE(e.play("tap-cell 3 3\n"));
  const eng::Vec3 holderBefore = ed->tilesHolder->localPosition();

  ASSERT_TRUE(e.play("click EditorGridUp\nwait 1\n"));
  EXPECT_EQ(e.text(ed->gridText), "Grid size: 6");
  EXPECT_FLOAT_EQ(ed->tilesHolder->localPosition().x, holderBefore.x - 0.5f);
  EXPECT_FLOAT_EQ(ed->tilesHolder->localPosition().y, holderBefore.y - 0.5f);
  for (int k = 0; k < 6; ++k) {
    for (auto [x, y] : {std::pair{5, k}, std::pair{k, 5}}) {
      ASSERT_NE(e.tileAt(x, y), nullptr) << x << "," << y;
      EXPECT_EQ(e.tileAt(x, y)->ID, ed->fillTileID);
      EXPECT_EQ(e.idAt(x, y), 0) << "added cells count as empty";
    }
  }
  EXPECT_EQ(e.tileAt(0, 3)->ID, idOf("PipeVertical")) << "the old square is kept";
  EXPECT_EQ(ed->selectedTile.get(), ed->LevelGrid.at(0, 0)) << "the selection returns to (0, 0)";
  EXPECT_FALSE(ed->startTile) << "the old start tile was replaced by a copy";

  std::vector<eng::GameObject*> before(ed->LevelGrid.cells.begin(), ed->LevelGrid.cells.end());
  ASSERT_TRUE(e.play("click EditorGridDown\nwait 1\n"));
  ASSERT_EQ(ed->LevelGrid.size(), 5);
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y)
      EXPECT_EQ(std::count(before.begin(), before.end(), ed->LevelGrid.at(x, y)), 0) << "copies, not the old objects";
  EXPECT_FALSE(ed->startTile);
  EXPECT_FALSE(ed->finishTile);
  // Without a recorded start there is no pipe to scramble, though the tiles still join.
  ASSERT_TRUE(e.play("tap-cell 4 4\nclick Tile" + std::to_string(idOf("Stone")) + "\nwait 1\n"));
  EXPECT_FALSE(ed->scrambleButton->interactable);
  // A start tile placed with the palette is recorded, and the next change traces again.
  ASSERT_TRUE(e.play("tap-cell 0 4\nclick Tile" + std::to_string(idOf("StartDown")) + "\ntap-cell 0 2\nclick Tile" +
                     std::to_string(idOf("FinishUp")) + "\nwait 1\n"));
  EXPECT_TRUE(ed->startTile);
  EXPECT_TRUE(ed->scrambleButton->interactable);
}

TEST(EditorTrace, ThePipeRecordsItsSolutionAndOpensScramble) {
  Editor e("editor-trace");
  ASSERT_TRUE(e.ready());
  LevelEditor* ed = e.editor();
  ASSERT_TRUE(e.play("tap-cell 0 4\nclick Tile" + std::to_string(idOf("StartDown")) + "\ntap-cell 0 3\nclick Tile" +
                     std::to_string(idOf("PipeVertical")) + "\n"));
  EXPECT_FALSE(ed->scrambleButton->interactable) << "the pipe does not reach a finish yet";
  ASSERT_TRUE(e.play("tap-cell 0 2\nclick Tile" + std::to_string(idOf("FinishUp")) + "\nwait 1\n"));
  const std::vector<int> expected{4, idOf("StartDown"), 3, idOf("PipeVertical"), 2, idOf("FinishUp")};
  EXPECT_EQ(ed->currentLevel.DataLevel->Solution, expected);
  EXPECT_TRUE(ed->scrambleButton->interactable);
  EXPECT_TRUE(e.button("EditorScramble") != nullptr && e.button("EditorScramble")->isInteractable());

  ASSERT_TRUE(e.play("tap-cell 0 3\nclick Tile0\nwait 1\n"));
  EXPECT_FALSE(ed->scrambleButton->interactable);
  EXPECT_EQ(ed->currentLevel.DataLevel->Solution, expected) << "a broken pipe leaves the last solution";
  EXPECT_EQ(e.idAt(0, 3), 0);
}

TEST(EditorTrace, ReplacingTheStartTileForgetsIt) {
  Editor e("editor-restart");
  ASSERT_TRUE(e.ready());
  ASSERT_TRUE(e.buildExamplePipe());
  LevelEditor* ed = e.editor();
  // The start becomes a pipe that still joins the finish: without a start there is no pipe.
  ASSERT_TRUE(e.play("tap-cell 0 4\nclick Tile" + std::to_string(idOf("PipeVertical")) + "\nwait 1\n"));
  EXPECT_FALSE(ed->startTile);
  EXPECT_FALSE(ed->scrambleButton->interactable);
}

TEST(EditorPalette, OneButtonPerCatalogueEntryShowingItsPictures) {
  Editor e("editor-palette");
  ASSERT_TRUE(e.ready());
  const auto& tiles = CoreManager::Instance->Tiles;
  ASSERT_EQ(tiles.size(), catalogue().flags.size());
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    eng::GameObject* b = e.game().shown("Tile" + std::to_string(i));
    ASSERT_NE(b, nullptr) << i;
    auto* image = b->getComponent<eng::UiImage>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite, tiles[i]->getComponent<eng::SpriteRenderer>()->sprite) << i;
    const bool booster = catalogue().flags[i].isAccelero;
    if (i == 0) {
      EXPECT_EQ(b->childCount(), 0) << "the empty cell has no overlay";
    } else {
      EXPECT_EQ(b->childCount(), booster ? 2 : 1) << i;
      auto* pipe = b->child(0)->getComponent<eng::UiImage>();
      EXPECT_EQ(pipe->sprite, tiles[i]->child(0)->getComponent<eng::SpriteRenderer>()->sprite) << i;
      if (booster) {
        EXPECT_EQ(b->child(1)->getComponent<eng::UiImage>()->sprite,
                  tiles[i]->child(1)->getComponent<eng::SpriteRenderer>()->sprite)
            << i;
      }
    }
  }
  EXPECT_EQ(e.game().shown("AddTile"), nullptr) << "the model button is gone";
  ASSERT_TRUE(e.play("tap-cell 2 2\nclick Tile2\nwait 1\n"));
  EXPECT_EQ(e.idAt(2, 2), 2) << "the third button puts entry 2";
  EXPECT_EQ(e.tileAt(2, 2)->ID, 2);
}

TEST(EditorPalette, BoosterButtonsTurnThePipeButNotTheArrow) {
  // A catalogue whose booster pipe is drawn turned: the button turns the pipe as the catalogue does
  // and leaves the arrow upright.
  e2e::HeadlessGame game(e2e::HeadlessGameOptions("editor-turn").startIn("main_menu"));
  game.start();
  ASSERT_TRUE(game.settleIn("main_menu"));
  const int booster = idOf("BoosterLeftUp");
  eng::GameObject* pipe = CoreManager::Instance->Tiles[static_cast<std::size_t>(booster)]->child(0);
  pipe->setLocalRotationZ(90);
  game.world().loadScene("editor");
  ASSERT_TRUE(game.settleIn("editor"));
  game.frames(2);
  eng::GameObject* b = game.shown("Tile" + std::to_string(booster));
  pipe->setLocalRotationZ(0);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->childCount(), 2);
  EXPECT_FLOAT_EQ(b->child(0)->localRotationZ(), 90);
  EXPECT_FLOAT_EQ(b->child(1)->localRotationZ(), 0);
}

}  // namespace

namespace {

TEST(EditorLeave, BackKeyAndBackButtonSlideToTheMainMenu) {
  for (const char* way : {"key Escape\n", "click Back\n"}) {
    SCOPED_TRACE(way);
    Editor e("editor-leave");
    ASSERT_TRUE(e.ready());
    ASSERT_TRUE(e.play(way));
    EXPECT_TRUE(e.game().settleIn("main_menu"));
  }
}

TEST(EditorLeave, LeavingWhileAProofRunsStopsIt) {
  // The shipped level with the largest search, opened in the editor: its proof takes a while.
  const std::string shipped =
      *plat::readTextFile(std::string(PELLWAY_SOURCE_ASSETS) + "/Levels/extra3/Level_extra3_14.json");
  Editor e("editor-leave-proving", "extra3", 14, {{"Level_extra3_14.json", shipped}});
  ASSERT_TRUE(e.ready());
  LevelEditor* ed = e.editor();
  ASSERT_EQ(ed->currentLevelGridSize, 8);
  ed->toggleScramble();
  ed->toggleScramble();
  ASSERT_EQ(ed->proofState, LevelEditor::ProofState::Running);
  ASSERT_TRUE(e.play("key Escape\n"));
  EXPECT_TRUE(e.game().settleIn("main_menu"));
  EXPECT_EQ(e.game().world().findObjectOfType<LevelEditor>(), nullptr);
}

}  // namespace

namespace {

// The picture a button shows on screen: an image that keeps its art's shape is drawn in the middle
// of its rectangle, so a wide pill in a square-ish box is only as tall as its art allows.
plat::RectF drawnRect(const eng::GameObject& o) {
  plat::RectF r = o.getComponent<eng::UiRect>()->screenRect();
  const auto* img = o.getComponent<eng::UiImage>();
  if (img && img->preserveAspect && img->sprite.pixelWidth > 0 && img->sprite.pixelHeight > 0) {
    const float aspect = static_cast<float>(img->sprite.pixelWidth) / static_cast<float>(img->sprite.pixelHeight);
    const float w = std::min(r.w, r.h * aspect);
    r = {r.x + (r.w - w) / 2, r.y + (r.h - w / aspect) / 2, w, w / aspect};
  }
  return r;
}

// Every button a finger has to hit, the bottom row's pills and each palette cell included, is at
// least 44 pixels each way on a 540 x 960 phone, and all of it lies on the screen.
// A save that reached the disk says so on its button for a moment; a cell the designer filled with
// the empty piece on purpose looks apart from one never filled.
TEST(EditorSave, SaysItSavedAndAnEmptyCellIsNotOneNeverFilled) {
  e2e::Editor e("editor-saved-sign", "easy", 3);
  ASSERT_TRUE(e.ready());
  const auto alpha = [&](int x, int y) {
    eng::GameObject* cell = e.editor()->LevelGrid.at(x, y);
    auto* r = cell ? cell->getComponent<eng::SpriteRenderer>() : nullptr;
    return r ? r->color.a : -1.0f;
  };
  ASSERT_TRUE(e.play(e2e::Editor::place("StartDown", 0, 4) + e2e::Editor::place("PipeVertical", 0, 3) +
                     e2e::Editor::place("FinishUp", 0, 2) + e2e::Editor::place("Crate", 3, 0) +
                     "tap-cell 2 2\nclick Tile0\nwait 1\n"));
  EXPECT_EQ(e.idAt(2, 2), 0);
  EXPECT_EQ(e.idAt(4, 4), 0) << "both count as empty";
  EXPECT_FLOAT_EQ(alpha(2, 2), 1.0f) << "the empty piece, placed";
  EXPECT_LT(alpha(4, 4), 0.5f) << "never filled: faint";

  ASSERT_TRUE(e.play("click EditorScramble\ndrag-cell 0 3 right\nclick EditorScramble\n"));
  ASSERT_TRUE(e.proofEnded());
  const auto caption = [&] {
    return e.text(e.game().shown("EditorSave")->findChild("Caption")->getComponent<eng::UiText>());
  };
  EXPECT_EQ(caption(), "Save");
  ASSERT_TRUE(e.play("click EditorSave\nwait 2\n"));
  EXPECT_TRUE(std::filesystem::exists(e.dataDir() + "/Level_easy_3.json"));
  EXPECT_EQ(caption(), "Saved");
  ASSERT_TRUE(e.play("wait 100\n"));
  EXPECT_EQ(caption(), "Save") << "the sign is a moment's";
}

TEST(EditorLayout, EveryControlIsAFingertipWideAndHighAndOnScreen) {
  Editor e("editor-targets");
  ASSERT_TRUE(e.ready());
  for (const char* name : {"EditorSave", "EditorScramble", "EditorReload", "EditorTestPlay", "EditorGridUp", "Tile0"})
    EXPECT_NE(e.button(name), nullptr) << name;
  int checked = 0;
  for (eng::GameObject* o : e.game().world().sceneObjects()) {
    if (!o->activeInHierarchy() || !o->getComponent<eng::UiButton>() || !o->getComponent<eng::UiRect>()) continue;
    ++checked;
    const plat::RectF r = drawnRect(*o);
    SCOPED_TRACE(o->name());
    EXPECT_GE(r.w, 43.9f);
    EXPECT_GE(r.h, 43.9f);
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.w, 540.1f);
    EXPECT_LE(r.y + r.h, 960.1f);
  }
  EXPECT_GT(checked, 30) << "the steppers, the palette and the controls were all looked at";
  // Grown pills must not creep under the palette's last row, where a press would hit both.
  const plat::RectF lastRow = drawnRect(*e.game().shown("Tile20"));
  const plat::RectF save = drawnRect(*e.game().shown("EditorSave"));
  EXPECT_LE(save.y + save.h, lastRow.y) << "screen rectangles count up from the bottom edge";
}

// The board fills the band between the top bar and the line under it at every size, on screen
// and clear of both, and a taller screen gives it more of its height.
TEST(EditorLayout, TheWholeBoardIsOnScreenFromFourToTenOnPortraitScreens) {
  struct Screen {
    int w, h;
  };
  for (Screen s : {Screen{540, 960}, Screen{1080, 2340}, Screen{720, 1280}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    Editor e("editor-layout", "", 0, {}, s.w, s.h);
    ASSERT_TRUE(e.ready());
    LevelEditor* ed = e.editor();
    for (int side = 4; side <= 10; ++side) {
      while (ed->currentLevelGridSize < side) ed->IncreaseGrid();
      while (ed->currentLevelGridSize > side) ed->DecreaseGrid();
      e.game().frames(1);
      const eng::Vec3 low = e.cellOnScreen(-0.5f, -0.5f);
      const eng::Vec3 high = e.cellOnScreen(static_cast<float>(side) - 0.5f, static_cast<float>(side) - 0.5f);
      EXPECT_GE(low.x, 0) << side;
      EXPECT_LE(high.x, static_cast<float>(s.w)) << side;
      const plat::RectF top = drawnRect(*e.game().shown("TopBar"));
      const plat::RectF line = drawnRect(*e.game().shown("MovesCounter"));
      EXPECT_GE(low.y, line.y + line.h) << side;
      EXPECT_LE(high.y, top.y) << side;
      // The band's height or the screen's width, less the frame's margin, is the board's.
      EXPECT_GT(std::max(high.y - low.y, high.x - low.x),
                0.8f * std::min(top.y - line.y - line.h, static_cast<float>(s.w)))
          << side << ": the board fills its band";
    }
  }
}

}  // namespace

namespace {

TEST(EditorLayout, AResizedWindowFitsTheBoardAgain) {
  Editor e("editor-resize");
  ASSERT_TRUE(e.ready());
  ASSERT_TRUE(e.play("click EditorGridUp\nclick EditorGridUp\nresize 540 1400\nwait 2\n"));
  const eng::Vec3 low = e.cellOnScreen(-0.5f, -0.5f);
  const eng::Vec3 high = e.cellOnScreen(6.5f, 6.5f);
  EXPECT_GE(low.x, 0);
  EXPECT_LE(high.x, 540);
  EXPECT_GT(eng::Camera::main()->orthographicSize, 7) << "the view grew with the taller window";
}

}  // namespace
