// Test play: the editor saves its level and opens it in the real puzzle scene, read from the user
// folder; the win shows its stars without storing them as progress of the shipped pack of the same
// name, and every way out of the puzzle comes back to the editor at the same level.
#include <chrono>
#include <string>
#include <thread>

#include "ads/AdsManager.h"
#include "core/HintsTracker.h"
#include "core/model/LevelChoice.h"
#include "core/WinStars.h"
#include "core/model/ProgressKeys.h"
#include "core/solver/Solver.h"
#include "tests/e2e/editor_game.h"
#include "engine/transitions/SlideMaster.h"

namespace {

using e2e::Editor;
using e2e::idOf;

// A pipe down column 0 that the designer breaks with one slide of its middle piece to the right.
std::string scrambledExample() {
  return Editor::place("StartDown", 0, 4) + Editor::place("PipeVertical", 0, 3) + Editor::place("FinishUp", 0, 2) +
         Editor::place("Crate", 3, 0) + "wait 1\nclick EditorScramble\ndrag-cell 0 3 right\nclick EditorScramble\n";
}

struct Exit {
  const char* name;
  bool afterWin;  // the button is on the win screen
};

class EditorTestPlay : public ::testing::TestWithParam<Exit> {};

TEST_P(EditorTestPlay, PlaysTheSavedLevelKeepsTheShippedProgressAndComesBack) {
  // The shipped easy 1 exists, with its lesson, and was the menus' last choice; the designer's
  // easy 1 is another level under the same name.
  Editor e("editor-testplay", "easy", 1);
  ASSERT_TRUE(e.ready());
  eng::Prefs::setString("SelectedDifficulty", "easy");
  eng::Prefs::setInt("SelectedLevel", 1);
  ASSERT_TRUE(e.play(scrambledExample()));
  ASSERT_TRUE(e.proofEnded());
  LevelEditor* ed = e.editor();
  ASSERT_EQ(ed->currentLevel.DataLevel->optimumMoves, 1);
  std::vector<int> layout = ed->board.cells();

  ASSERT_TRUE(e.play("click EditorTestPlay\n"));
  ASSERT_TRUE(e.game().boardReady());
  GameManager* gm = GameManager::instance;
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->Difficulty, "easy");
  EXPECT_EQ(gm->LevelNumber, 1);
  EXPECT_EQ(gm->board.cells(), layout) << "the board is the editor's file, not the shipped easy 1";
  EXPECT_FALSE(e.game().shown("TutorialSlide")) << "no lesson over a designer's level";
  ASSERT_NE(AdsManager::Instance, nullptr);
  const int adLevels = AdsManager::Instance->LevelsCount;

  // Out of hints, the designer still sees the answer: no ad offer, nothing spent.
  HintsTracker::hintsCount = 0;
  ASSERT_TRUE(e.play("click Solve\nwait 2\n"));
  EXPECT_TRUE(gm->solutionOverlay.solutionShown);
  EXPECT_FALSE(e.game().shown("OfferClose")) << "no ad offered for a hint the test play does not spend";
  EXPECT_EQ(static_cast<int>(HintsTracker::hintsCount), 0);
  ASSERT_TRUE(e.play("click Solve\nwait 2\n"));
  EXPECT_FALSE(gm->solutionOverlay.solutionShown);
  ASSERT_TRUE(e.play("click NextSlide\n"));
  // The search runs on its own thread: give it wall-clock time, not a frame count.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (e.game().shown("NextSlideHand") == nullptr && std::chrono::steady_clock::now() < deadline) {
    e.game().frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_NE(e.game().shown("NextSlideHand"), nullptr) << "the next slide is shown without a hint to spend";
  e.game().frames(10);
  EXPECT_NE(e.game().shown("NextSlideHand"), nullptr) << "and stays while it plays";
  EXPECT_FALSE(e.game().shown("OfferClose"));
  EXPECT_EQ(static_cast<int>(HintsTracker::hintsCount), 0);

  if (GetParam().afterWin) {
    ASSERT_TRUE(e.play("drag-cell 1 3 left\n"));
    ASSERT_TRUE(
        e.game().runUntil([] { return GameManager::instance && GameManager::instance->winScreen->activeSelf(); }, 900));
    e.game().frames(60);
    EXPECT_EQ(gm->earnedStars, 3);
    int shown = 0;
    for (eng::GameObject* star : e.game().world().findObjectOfType<WinStars>()->stars)
      shown += star->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3) << "the stars are shown";
  }
  ASSERT_TRUE(e.play(std::string("click ") + GetParam().name + "\n"));
  ASSERT_TRUE(e.game().settleIn("editor"));
  e.game().frames(2);
  EXPECT_FALSE(LevelChoice::selected().isTestPlay());
  ASSERT_NE(e.editor(), nullptr);
  EXPECT_EQ(e.editor()->difficulty, "easy");
  EXPECT_EQ(e.editor()->currentLevelNumber, 1);
  EXPECT_EQ(e.editor()->board.cells(), layout) << "the editor reopens the saved level";
  for (const std::string& key :
       {progress::starKey("easy", 1), progress::completedKey("easy", 1), progress::indexCompletedKey(0, 1),
        progress::unlockKey("easy", 2), progress::highestWonKey("easy"), std::string("RateLevelsCount"),
        std::string("AdsShownStats")})
    EXPECT_FALSE(eng::Prefs::hasKey(key)) << key << ": a test play is no level of the game";
  ASSERT_NE(AdsManager::Instance, nullptr);
  EXPECT_EQ(AdsManager::Instance->LevelsCount, adLevels) << "a test play brings no ad nearer";
}

INSTANTIATE_TEST_SUITE_P(Exits, EditorTestPlay,
                         ::testing::Values(Exit{"Next", true}, Exit{"WinMenu", true}, Exit{"Menu", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditorTestPlayButton, AFailedSaveStaysInTheEditor) {
  Editor e("editor-testplay-fail");
  ASSERT_TRUE(e.ready());
  ASSERT_TRUE(e.play(scrambledExample()));
  ASSERT_TRUE(e.proofEnded());
  // A folder where the level file should go: the save cannot replace it.
  std::filesystem::create_directories(e.dataDir() + "/Level_easy_1.json/x");
  ASSERT_TRUE(e.play("click EditorTestPlay\nwait 40\n"));
  EXPECT_EQ(e.game().world().activeSceneName(), "editor");
  EXPECT_FALSE(LevelChoice::selected().isTestPlay());
}

}  // namespace
