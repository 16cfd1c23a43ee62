// Scramble mode in the editor scene, by drags through the script road: the moves label, the marker
// and save button, slides refused and undone, the stack across entries, and the proof of the optimum
// that replaces the count when the designer scrambled a longer way than needed.
#include <string>

#include "core/rules/LevelData.h"
#include "core/solver/Solver.h"
#include "tests/e2e/editor_game.h"

namespace {

using e2e::Editor;
using e2e::idOf;

// The example pipe down column 0, with a movable pipe at (1, 1) and a crate at (3, 0) to slide.
std::string exampleBoard() {
  return Editor::place("StartDown", 0, 4) + Editor::place("PipeVertical", 0, 3) + Editor::place("FinishUp", 0, 2) +
         Editor::place("PipeVertical", 1, 1) + Editor::place("Crate", 3, 0) + "wait 1\n";
}

TEST(EditorScramble, EnteringShowsTheCountHidesTheMarkerAndLocksSaving) {
  Editor e("editor-enter");
  ASSERT_TRUE(e.ready());
  ASSERT_TRUE(e.play(exampleBoard()));
  LevelEditor* ed = e.editor();
  ASSERT_TRUE(e.play("click EditorScramble\nwait 1\n"));
  EXPECT_TRUE(ed->scrambleMode);
  EXPECT_EQ(e.text(ed->movesCounter), "Moves: 0");
  EXPECT_FALSE(ed->EditorSelectedTile->activeInHierarchy());
  EXPECT_FALSE(ed->saveButton->interactable);
  EXPECT_NE(e.game().shown("EditorUndo"), nullptr) << "undo shows while scrambling";
  // The palette and the grid size are the board's as it was scrambled: no changes now.
  EXPECT_FALSE(e.play(Editor::place("Stone", 2, 2)));
  EXPECT_EQ(e.idAt(2, 2), 0);
  // A tap in scramble mode does not move the selection.
  const eng::Vec3 before = ed->EditorSelectedTile->worldPosition();
  ASSERT_TRUE(e.play("tap-cell 4 4\n"));
  EXPECT_EQ(ed->EditorSelectedTile->worldPosition(), before);
}

TEST(EditorScramble, TwoSlidesAndAnUndoLeaveOneMove) {
  Editor e("editor-two");
  ASSERT_TRUE(e.ready());
  ASSERT_TRUE(e.play(exampleBoard()));
  LevelEditor* ed = e.editor();
  ASSERT_TRUE(e.play("click EditorScramble\ndrag-cell 0 3 right\ndrag-cell 1 3 up\n"));
  EXPECT_EQ(e.text(ed->movesCounter), "Moves: 2");
  EXPECT_EQ(e.idAt(1, 4), idOf("PipeVertical"));
  ASSERT_TRUE(e.play("click EditorUndo\n"));
  EXPECT_EQ(e.text(ed->movesCounter), "Moves: 1");
  EXPECT_EQ(e.idAt(1, 3), idOf("PipeVertical"));
  EXPECT_EQ(e.idAt(1, 4), 0);
  ASSERT_TRUE(e.play("click EditorScramble\n"));
  EXPECT_FALSE(ed->scrambleMode);
  EXPECT_TRUE(ed->EditorSelectedTile->activeInHierarchy());
  ASSERT_TRUE(e.proofEnded());
  EXPECT_EQ(ed->proofState, LevelEditor::ProofState::Proved);
  EXPECT_EQ(ed->currentLevel.DataLevel->optimumMoves, 1);
  EXPECT_EQ(e.text(ed->optimumText), "Optimum: 1");
  EXPECT_TRUE(ed->saveButton->interactable);
}

TEST(EditorScramble, RefusedSlidesRecordNothingAndWaitForTheRelease) {
  Editor e("editor-refuse");
  ASSERT_TRUE(e.ready());
  ASSERT_TRUE(e.play(exampleBoard() + Editor::place("Stone", 2, 1)));
  LevelEditor* ed = e.editor();
  ASSERT_TRUE(e.play("click EditorScramble\n"));
  // Into the occupied cell (2, 1), then, still held, up toward a free cell: neither slides.
  const eng::Vec3 a = e.cellOnScreen(1, 1);
  const eng::Vec3 right = e.cellOnScreen(1.4f, 1);
  const eng::Vec3 up = e.cellOnScreen(1, 1.4f);
  auto at = [](const eng::Vec3& p) { return std::to_string(p.x) + " " + std::to_string(p.y) + "\n"; };
  ASSERT_TRUE(e.play("press " + at(a) + "move " + at(right) + "wait 3\nmove " + at(a) + "move " + at(up) + "wait 3\n"));
  EXPECT_EQ(e.text(ed->movesCounter), "Moves: 0");
  EXPECT_EQ(e.idAt(1, 1), idOf("PipeVertical"));
  EXPECT_EQ(e.idAt(1, 2), 0);
  EXPECT_TRUE(ed->board.moves().empty());
  // Off the board is refused the same way.
  ASSERT_TRUE(e.play("release\ndrag-cell 3 0 down\n"));
  EXPECT_EQ(e.text(ed->movesCounter), "Moves: 0");
  // After the release a new slide goes through.
  ASSERT_TRUE(e.play("drag-cell 1 1 up\n"));
  EXPECT_EQ(e.text(ed->movesCounter), "Moves: 1");
  EXPECT_EQ(e.idAt(1, 2), idOf("PipeVertical"));
}

TEST(EditorScramble, UndoPutsTheTileBackAndUncoversTheEmptyCell) {
  Editor e("editor-undo");
  ASSERT_TRUE(e.ready());
  ASSERT_TRUE(e.play(exampleBoard()));
  LevelEditor* ed = e.editor();
  eng::GameObject* placeholder = ed->LevelGrid.at(2, 1);
  ASSERT_TRUE(e.play("click EditorScramble\ndrag-cell 1 1 right\n"));
  ASSERT_EQ(ed->board.moves().size(), 1u);
  EXPECT_EQ(ed->board.moves().top().from, (std::array<std::int32_t, 2>{1, 1}));
  EXPECT_EQ(ed->board.moves().top().to, (std::array<std::int32_t, 2>{2, 1}));
  EXPECT_EQ(ed->board.moves().top().tid, idOf("PipeVertical"));
  // The left cell can still be picked: its object is the empty piece the tile moved onto.
  ASSERT_NE(ed->LevelGrid.at(1, 1), nullptr);
  EXPECT_EQ(ed->LevelGrid.at(1, 1)->getComponent<Tile>()->ID, 0);

  ASSERT_TRUE(e.play("click EditorUndo\n"));
  EXPECT_EQ(e.idAt(1, 1), idOf("PipeVertical"));
  EXPECT_EQ(e.idAt(2, 1), 0);
  EXPECT_EQ(ed->LevelGrid.at(1, 1)->localPosition(), (eng::Vec3{1, 1, 0}));
  EXPECT_EQ(ed->LevelGrid.at(2, 1), placeholder) << "the empty cell's piece is back in view";
  EXPECT_EQ(placeholder->localPosition(), (eng::Vec3{2, 1, 0}));
  EXPECT_EQ(e.text(ed->movesCounter), "Moves: 0");
  // An empty stack does nothing.
  ASSERT_TRUE(e.play("click EditorUndo\n"));
  EXPECT_EQ(e.text(ed->movesCounter), "Moves: 0");
}

TEST(EditorScramble, TheStackOutlivesLeavingAndTheCountMayGoBelowZero) {
  Editor e("editor-stack");
  ASSERT_TRUE(e.ready());
  ASSERT_TRUE(e.play(exampleBoard()));
  LevelEditor* ed = e.editor();
  ASSERT_TRUE(e.play("click EditorScramble\ndrag-cell 3 0 left\nclick EditorScramble\nclick EditorScramble\n"));
  EXPECT_EQ(e.text(ed->movesCounter), "Moves: 0") << "each entry counts from zero";
  ASSERT_TRUE(e.play("click EditorUndo\n"));
  EXPECT_EQ(e.text(ed->movesCounter), "Moves: -1");
  EXPECT_EQ(e.idAt(3, 0), idOf("Crate")) << "the earlier entry's slide is taken back";
  // Leaving stores the count as the rule has it; the proof then puts the true optimum in its place.
  ASSERT_TRUE(e.play("click EditorScramble\n"));
  ASSERT_TRUE(e.proofEnded());
  EXPECT_EQ(ed->currentLevel.DataLevel->optimumMoves, 0);
}

TEST(EditorProof, ALongScrambleStoresTheTrueOptimumAndADesignerPath) {
  Editor e("editor-proof");
  ASSERT_TRUE(e.ready());
  ASSERT_TRUE(e.play(exampleBoard()));
  LevelEditor* ed = e.editor();
  const std::vector<int> designed = ed->currentLevel.DataLevel->Solution;
  // Three slides, of which only the first breaks the pipe.
  ASSERT_TRUE(e.play("click EditorScramble\ndrag-cell 0 3 right\ndrag-cell 3 0 right\ndrag-cell 1 1 down\n"));
  EXPECT_EQ(e.text(ed->movesCounter), "Moves: 3");
  ASSERT_TRUE(e.play("click EditorScramble\n"));
  ASSERT_TRUE(e.proofEnded());
  EXPECT_EQ(ed->proofState, LevelEditor::ProofState::Proved);
  EXPECT_EQ(ed->currentLevel.DataLevel->optimumMoves, 1);
  EXPECT_EQ(ed->currentLevel.DataLevel->Solution, designed);
  EXPECT_EQ(e.text(ed->optimumText), "Optimum: 1");
  EXPECT_EQ(e.text(ed->movesCounter), "Moves: 3") << "the count stays on screen beside the optimum";

  // What is saved passes the same check as every shipped level.
  ASSERT_TRUE(e.play("click EditorSave\n"));
  auto text = eng::Resources::readDataFile("Level_easy_1.json");
  ASSERT_TRUE(text);
  auto saved = levelDataFromJson(*text);
  ASSERT_TRUE(saved);
  const LevelCheck check = checkLevel(*saved, e2e::catalogue().flags);
  EXPECT_TRUE(check.ok) << check.problem;
  EXPECT_EQ(*text, toJson(*saved)) << "the file is laid out as the level writer lays it out";
}

// A proved and saved level, opened again and changed until it is solved as it stands: every kind
// of change forgets the proof, and what Save writes is proved again and passes the level tool.
TEST(EditorProof, AChangeAfterTheProofIsProvedAgainBeforeItIsSaved) {
  Editor e("editor-stale");
  ASSERT_TRUE(e.ready());
  ASSERT_TRUE(e.play(exampleBoard() + "click EditorScramble\ndrag-cell 0 3 right\nclick EditorScramble\n"));
  ASSERT_TRUE(e.proofEnded());
  ASSERT_TRUE(e.play("click EditorSave\n"));
  const std::string path = e.dataDir() + "/Level_easy_1.json";
  auto checked = [&](int optimum) -> ::testing::AssertionResult {
    auto text = eng::Resources::readDataFile("Level_easy_1.json");
    if (!text) return ::testing::AssertionFailure() << "nothing saved";
    if (levelDataFromJson(*text)->optimumMoves != optimum) return ::testing::AssertionFailure() << *text;
    const std::string out = e.dataDir() + "/check.txt";
    if (e2e::runProgram(e2e::toolBinaryPath("pellway-solve"), {"--check", path}, out, false) != 0)
      return ::testing::AssertionFailure() << "pellway-solve --check refused " << *text;
    return ::testing::AssertionSuccess();
  };
  ASSERT_TRUE(checked(1));

  // Each change after a proof: the label stops naming the old optimum.
  struct Change {
    const char* what;
    std::string script;
  };
  const Change changes[] = {
      {"a tile replaced", Editor::place("Stone", 4, 4)},
      {"the grid grown", "click EditorGridUp\n"},
      {"the grid shrunk back", "click EditorGridDown\n"},
  };
  LevelEditor* ed = e.editor();
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(e.play("click EditorReload\nwait 2\n"));
    ed = e.editor();
    ASSERT_TRUE(e.play("click EditorSave\n"));
    ASSERT_TRUE(e.proofEnded());
    ASSERT_EQ(ed->proofState, LevelEditor::ProofState::Proved);
    ASSERT_TRUE(e.play(c.script));
    EXPECT_EQ(ed->proofState, LevelEditor::ProofState::None);
    EXPECT_EQ(e.text(ed->optimumText), "Optimum: not proved");
  }

  // Opened again, the pipe mended where the scramble broke it: solved as it stands. Its file still
  // says 1 until the save proves 0.
  ASSERT_TRUE(e.play("click EditorReload\nwait 2\n"));
  ed = e.editor();
  EXPECT_EQ(e.text(ed->optimumText), "Optimum: 1");
  ASSERT_TRUE(e.play(Editor::place("PipeVertical", 0, 3)));
  EXPECT_EQ(e.text(ed->optimumText), "Optimum: not proved");
  // A save asked for, then a change before its proof is taken: the save is dropped, not written
  // with the other layout's optimum.
  ed->SaveLevel();
  ASSERT_EQ(ed->proofState, LevelEditor::ProofState::Running);
  ed->ChangeTile(idOf("Stone"));
  EXPECT_EQ(ed->proofState, LevelEditor::ProofState::None);
  e.game().frames(5);
  ASSERT_TRUE(checked(1)) << "the file is the one saved before";
  ASSERT_TRUE(e.play(Editor::place("PipeVertical", 0, 3) + "click EditorSave\n"));
  ASSERT_TRUE(e.proofEnded());
  EXPECT_EQ(e.text(ed->optimumText), "Optimum: 0");
  EXPECT_TRUE(checked(0));
}

TEST(EditorProof, AtItsLimitTheCountStaysAndTheLabelSaysSo) {
  Editor e("editor-limit");
  ASSERT_TRUE(e.ready());
  ASSERT_TRUE(e.play(exampleBoard()));
  LevelEditor* ed = e.editor();
  ed->proofLimits.maxStates = 2;
  ASSERT_TRUE(e.play("click EditorScramble\ndrag-cell 0 3 right\ndrag-cell 1 3 up\nclick EditorScramble\n"));
  ASSERT_TRUE(e.proofEnded());
  EXPECT_EQ(ed->proofState, LevelEditor::ProofState::LimitHit);
  EXPECT_EQ(ed->currentLevel.DataLevel->optimumMoves, 2);
  EXPECT_EQ(e.text(ed->optimumText), "Search limit hit, kept: 2");
  EXPECT_TRUE(ed->saveButton->interactable);
}

TEST(EditorProof, SavingWaitsForTheProof) {
  Editor e("editor-wait");
  ASSERT_TRUE(e.ready());
  ASSERT_TRUE(e.play(exampleBoard()));
  LevelEditor* ed = e.editor();
  ASSERT_TRUE(e.play("click EditorScramble\ndrag-cell 0 3 right\n"));
  // Between leaving and the next frame the proof has not been taken: save and test play are off,
  // and a save call writes nothing.
  ed->toggleScramble();
  ASSERT_EQ(ed->proofState, LevelEditor::ProofState::Running);
  EXPECT_FALSE(ed->saveButton->interactable);
  EXPECT_FALSE(ed->testPlayButton->interactable);
  ed->SaveLevel();
  EXPECT_FALSE(eng::Resources::readDataFile("Level_easy_1.json"));
  ASSERT_TRUE(e.proofEnded());
  EXPECT_EQ(ed->proofState, LevelEditor::ProofState::Proved);
  EXPECT_TRUE(ed->saveButton->interactable);
  EXPECT_TRUE(ed->testPlayButton->interactable);
}

}  // namespace
