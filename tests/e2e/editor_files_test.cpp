// The editor's files in the user folder: a saved level reads back as the same board, and a damaged
// one opens as a new level with one log line while the file itself is kept aside, never written over.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/rules/LevelData.h"
#include "platform/Log.h"
#include "tests/e2e/editor_game.h"

namespace {

namespace fs = std::filesystem;
using e2e::Editor;
using e2e::idOf;

std::vector<std::string> logLinesWith(const std::string& part) {
  std::vector<std::string> found;
  for (const std::string& line : plat::EngineLog::lines())
    if (line.find(part) != std::string::npos) found.push_back(line);
  return found;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A 6 x 6 level with a start, a finish and a pipe, as a designer might have saved it.
std::string sixBySix() {
  LevelData d(6);
  d.GridPos.assign(36, 0);
  d.GridPos[5] = idOf("StartDown");
  d.GridPos[4] = idOf("PipeVertical");
  d.GridPos[3] = idOf("FinishUp");
  d.GridPos[20] = -1;  // unset: the editor fills it
  d.optimumMoves = 4;
  d.Solution = {5, idOf("StartDown"), 4, idOf("PipeVertical"), 3, idOf("FinishUp")};
  return toJson(d);
}

TEST(EditorFiles, ASavedLevelOpensAsItWasSaved) {
  Editor e("editor-reopen", "medium", 3, {{"Level_medium_3.json", sixBySix()}});
  ASSERT_TRUE(e.ready());
  LevelEditor* ed = e.editor();
  EXPECT_EQ(ed->currentLevelGridSize, 6);
  EXPECT_EQ(e.text(ed->gridText), "Grid size: 6");
  EXPECT_EQ(e.tileAt(0, 5)->ID, idOf("StartDown"));
  EXPECT_EQ(e.idAt(3, 2), ed->fillTileID) << "an unset cell gets the fill tile";
  EXPECT_TRUE(ed->scrambleButton->interactable) << "the loaded pipe is traced at once";
  EXPECT_EQ(e.text(ed->optimumText), "Optimum: 4");
  // The board sits where a 6 x 6 puzzle board sits: centred on the same point.
  EXPECT_FLOAT_EQ(ed->tilesHolder->localPosition().x, 0.0f);
  EXPECT_TRUE(logLinesWith("damaged").empty());

  // Saving it unchanged writes the same record back, but for its optimum: what a file says was
  // never proved here, so the save proves it first, and this layout is solved as it stands.
  ASSERT_TRUE(e.play("click EditorSave\n"));
  ASSERT_TRUE(e.proofEnded());
  LevelData expected = *levelDataFromJson(sixBySix());
  expected.GridPos[20] = ed->fillTileID;
  expected.optimumMoves = 0;
  EXPECT_EQ(*eng::Resources::readDataFile("Level_medium_3.json"), toJson(expected));
  for (const auto& entry : fs::directory_iterator(e.dataDir()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "no temporary file is left";
}

TEST(EditorFiles, DamagedFilesAreKeptAsideAndANewLevelOpens) {
  struct Case {
    const char* what;
    std::string text;
  };
  LevelData tooBig(11);
  LevelData tooSmall(3);
  LevelData shortList(5);
  shortList.GridPos.resize(24);
  LevelData unknown(5);
  unknown.GridPos.assign(25, 0);
  unknown.GridPos[7] = 99;
  LevelData twoStarts(5);
  twoStarts.GridPos.assign(25, 0);
  twoStarts.GridPos[4] = twoStarts.GridPos[9] = idOf("StartDown");
  const Case cases[] = {
      {"bad JSON", "{\"optimumMoves\": 3, \"LevelGrid\": 5, \"GridPos\": [0, 0"},
      {"wrong types", "{\"optimumMoves\": \"three\", \"LevelGrid\": 5, \"GridPos\": [], \"Solution\": []}"},
      {"not an object", "[1, 2, 3]"},
      {"side 11", toJson(tooBig)},
      {"side 3", toJson(tooSmall)},
      {"GridPos of 24", toJson(shortList)},
      {"unknown tile id", toJson(unknown)},
      {"two start tiles", toJson(twoStarts)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::EngineLog::clear();
    Editor e("editor-damaged", "easy", 2, {{"Level_easy_2.json", c.text}});
    ASSERT_TRUE(e.ready());
    LevelEditor* ed = e.editor();
    EXPECT_EQ(ed->currentLevelGridSize, 5);
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 5; ++y) EXPECT_EQ(e.idAt(x, y), 0);
    EXPECT_EQ(logLinesWith("Level_easy_2.json is damaged").size(), 1u);
    const fs::path dir = e.dataDir();
    EXPECT_FALSE(fs::exists(dir / "Level_easy_2.json"));
    ASSERT_TRUE(fs::exists(dir / "Level_easy_2.json.damaged-1"));
    EXPECT_EQ(readFile(dir / "Level_easy_2.json.damaged-1"), c.text) << "kept as it was";
    // Saving a new level writes a new file and leaves the damaged one alone.
    ASSERT_TRUE(e.buildExamplePipe());
    ASSERT_TRUE(e.play("click EditorSave\n"));
    ASSERT_TRUE(e.proofEnded());
    EXPECT_TRUE(fs::exists(dir / "Level_easy_2.json"));
    EXPECT_EQ(readFile(dir / "Level_easy_2.json.damaged-1"), c.text);
  }
}

TEST(EditorFiles, ASecondDamagedFileDoesNotReplaceTheFirst) {
  Editor e("editor-damaged-twice", "easy", 1, {{"Level_easy_1.json", "first"}});
  ASSERT_TRUE(e.ready());
  eng::Resources::writeDataFile("Level_easy_1.json", "second");
  ASSERT_TRUE(e.play("click EditorReload\nwait 3\n"));
  const fs::path dir = e.dataDir();
  EXPECT_EQ(readFile(dir / "Level_easy_1.json.damaged-1"), "first");
  EXPECT_EQ(readFile(dir / "Level_easy_1.json.damaged-2"), "second");
}

TEST(EditorInput, AFingerSelectsAndSlidingItMovesTheSelection) {
  Editor e("editor-touch");
  ASSERT_TRUE(e.ready());
  LevelEditor* ed = e.editor();
  const eng::Vec3 a = e.cellOnScreen(1, 1);
  const eng::Vec3 b = e.cellOnScreen(3, 2);
  e.game().backend().touchDown(7, a.x, a.y);
  e.game().frame();
  EXPECT_EQ(ed->selectedTile.get(), ed->LevelGrid.at(1, 1));
  e.game().backend().touchMove(7, b.x, b.y);
  e.game().frame();
  EXPECT_EQ(ed->selectedTile.get(), ed->LevelGrid.at(3, 2)) << "the selection follows a held finger";
  EXPECT_EQ(ed->EditorSelectedTile->worldPosition(), ed->LevelGrid.at(3, 2)->worldPosition());
  e.game().backend().touchUp(7);
  e.game().frames(2);
  // With the finger lifted, nothing is hit-tested: the selection stays.
  EXPECT_EQ(ed->selectedTile.get(), ed->LevelGrid.at(3, 2));
  ASSERT_TRUE(e.play("click Tile" + std::to_string(idOf("Crate")) + "\n"));
  EXPECT_EQ(e.idAt(3, 2), idOf("Crate"));
}

}  // namespace

namespace {

TEST(EditorFiles, ALevelTheGameWouldRefuseIsNotSaved) {
  Editor e("editor-refused-save");
  ASSERT_TRUE(e.ready());
  ASSERT_TRUE(e.play(Editor::place("StartDown", 0, 4) + Editor::place("StartDown", 2, 4) + "click EditorSave\n"));
  EXPECT_FALSE(eng::Resources::readDataFile("Level_easy_1.json")) << "nothing written";
  EXPECT_EQ(e.text(e.editor()->optimumText).rfind("Not saved: ", 0), 0u) << e.text(e.editor()->optimumText);
  EXPECT_EQ(logLinesWith("Level_easy_1.json not saved").size(), 1u);
  // With one start but no way to the finish the shape is right, and the proof refuses it.
  ASSERT_TRUE(e.play(Editor::place("Stone", 2, 4) + "click EditorSave\n"));
  ASSERT_TRUE(e.proofEnded());
  EXPECT_FALSE(eng::Resources::readDataFile("Level_easy_1.json"));
  EXPECT_EQ(e.text(e.editor()->optimumText), "Not saved: the board has 0 finish tiles, expected 1");
  EXPECT_EQ(logLinesWith("Level_easy_1.json not saved: the optimum is not proved").size(), 1u);
  // With its pipe to a finish it saves.
  ASSERT_TRUE(e.play(Editor::place("PipeVertical", 0, 3) + Editor::place("FinishUp", 0, 2) + "click EditorSave\n"));
  ASSERT_TRUE(e.proofEnded());
  EXPECT_TRUE(eng::Resources::readDataFile("Level_easy_1.json"));
}

}  // namespace
