// Level codes through the editor: a level made, scrambled and proved is shared through the chooser
// as its code and a link; in a fresh user folder the code comes in through the clipboard, opens in
// the puzzle and is won, its stars kept under the level's own key. A mistyped code, an empty field
// or a clipboard that will not be read is refused with its message and changes nothing; a code
// opened to edit lands on a level number of its own.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "core/model/ProgressKeys.h"
#include "core/rules/LevelCode.h"
#include "editor/LevelCodePanel.h"
#include "social/ShareChooser.h"
#include "tests/e2e/editor_game.h"

namespace {

using e2e::Editor;

// Start (0, 4), a pipe (0, 3) and the finish (0, 2); the pipe slid right once is the scramble.
std::string madeAndScrambled() {
  return Editor::place("StartDown", 0, 4) + Editor::place("PipeVertical", 0, 3) + Editor::place("FinishUp", 0, 2) +
         Editor::place("Crate", 3, 0) + "wait 1\nclick EditorScramble\ndrag-cell 0 3 right\nclick EditorScramble\n";
}

LevelCodePanel* panelOf(Editor& e) { return e.game().world().findObjectOfType<LevelCodePanel>(); }

std::string typed(const std::string& code) {
  std::string script;
  for (char c : code) {
    script += "key ";
    script += (c >= '0' && c <= '9') ? std::string("Num") + c : std::string(1, c);
    script += "\nwait 1\n";
  }
  return script;
}

// What the share put on the clipboard: the code on the first line.
std::string codeOf(const std::string& shared) { return shared.substr(0, shared.find('\n')); }

// Runs frames until the panel's proof of a code has ended. The proof runs on its own thread, so
// frames alone say nothing about how long it has had: they run until it ends or the time is up.
bool codeProved(Editor& e, double maxSeconds = 60) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  while (panelOf(e) && panelOf(e)->proving()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    e.game().frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(LevelCodeShare, MadeSharedOpenedInAFreshFolderWonAndKeptUnderItsOwnKey) {
  std::string shared;
  {
    Editor maker("code-share-maker", "easy", 1);
    ASSERT_TRUE(maker.ready());
    ASSERT_TRUE(maker.play("click EditorLevelCode\nwait 2\n"));
    ASSERT_NE(maker.button("CodeShare"), nullptr);
    EXPECT_FALSE(maker.button("CodeShare")->interactable) << "nothing proved yet";
    EXPECT_NE(maker.game().shown("CodeShareNote"), nullptr);
    ASSERT_TRUE(maker.play("click CodeClose\n" + madeAndScrambled()));
    ASSERT_TRUE(maker.proofEnded());
    ASSERT_EQ(maker.editor()->proofState, LevelEditor::ProofState::Proved);
    ASSERT_TRUE(maker.play("click EditorLevelCode\nwait 2\n"));
    EXPECT_TRUE(maker.button("CodeShare")->interactable);
    EXPECT_EQ(maker.game().shown("CodeShareNote"), nullptr);
    ASSERT_TRUE(maker.play("click CodeShare\nwait 2\n"));
    ASSERT_NE(maker.game().shown("SharePanel"), nullptr) << "the share goes through the chooser";
    EXPECT_EQ(maker.game().shown("CodePanel"), nullptr);
    ASSERT_TRUE(maker.play("click ShareCopy\nwait 2\n"));
    ASSERT_FALSE(maker.game().backend().clipboardTexts().empty());
    shared = maker.game().backend().clipboardTexts().back();
    EXPECT_EQ(maker.game().world().activeSceneName(), "editor");
  }
  const std::string code = codeOf(shared);
  const LevelCodeRead read = decodeLevelCode(code, e2e::catalogue().flags);
  ASSERT_TRUE(read.level) << shared << ": " << read.problem;
  EXPECT_EQ(read.level->optimumMoves, 1);
  ASSERT_NE(shared.find('\n'), std::string::npos) << "a link follows the code: " << shared;
  const std::string link = shared.substr(shared.find('\n') + 1);
  EXPECT_EQ(link.substr(link.size() - code.size() - 1), "#" + code) << link;
  EXPECT_EQ(levelCodeFromText(link), code) << "the link carries the same code";

  // A friend's game: a fresh user folder, the message pasted whole into the editor's code panel.
  Editor friendGame("code-share-friend");
  ASSERT_TRUE(friendGame.ready());
  friendGame.game().backend().fillClipboard("Look at this one!\n" + shared);
  ASSERT_TRUE(friendGame.play("click EditorLevelCode\nwait 2\nclick CodePaste\nwait 2\n"));
  EXPECT_EQ(panelOf(friendGame)->code(), code);
  ASSERT_TRUE(friendGame.play("click CodePlay\n"));
  // The code's optimum is proved on the worker before the level is played. A one-slide proof may
  // be over before this line runs, the panel already gone; while it is still running, Play
  // cannot open the level a second time.
  if (LevelCodePanel* panel = panelOf(friendGame); panel && panel->proving()) {
    eng::UiButton* play = friendGame.button("CodePlay");
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(play->interactable) << "not opened twice meanwhile";
  }
  ASSERT_TRUE(codeProved(friendGame));
  ASSERT_TRUE(friendGame.game().boardReady());
  ASSERT_TRUE(friendGame.play("drag-cell 1 3 left\n"));
  ASSERT_TRUE(friendGame.game().runUntil(
      [] { return GameManager::instance && GameManager::instance->winScreen->activeSelf(); }, 900));
  friendGame.game().frames(30);
  EXPECT_EQ(eng::Prefs::getInt(progress::friendStarKey(levelContentId(*read.level)), 0), 3);
  for (const std::string& key : {progress::starKey("easy", 1), progress::completedKey("easy", 1),
                                 progress::unlockKey("easy", 2), progress::highestWonKey("easy")})
    EXPECT_FALSE(eng::Prefs::hasKey(key)) << key << ": a friend's level is no level of a pack";
  EXPECT_NE(eng::Prefs::getString("FriendLevelCodes", "").find(code), std::string::npos)
      << "listed among friends' levels";
}

// A code the panel refuses: the sentence in the device's language, the panel still open, nothing
// written, nothing played, whether the code was to be played or edited.
struct Refusal {
  const char* language;
  std::string (*input)(const std::string& goodCode);
  const char* button;
  const char* sentence;  // a piece of the shown message
};

std::string oneLetterWrong(const std::string& good) {
  std::string code = good;
  code[7] = code[7] == 'Z' ? 'Y' : 'Z';
  return typed(code);
}
std::string letterU(const std::string& good) { return typed(good.substr(0, 3) + "U" + good.substr(4)); }
std::string nothing(const std::string&) { return ""; }
// Read whole by the codec, refused by the proof: every tile but the start and the finish gone.
std::string noWayThrough(const std::string& good) {
  LevelData level = *decodeLevelCode(good, e2e::catalogue().flags).level;
  for (int& id : level.GridPos) {
    const TileFlags& f = e2e::catalogue().flags[static_cast<std::size_t>(id)];
    if (!f.isStart && !f.isFinish) id = 0;
  }
  return typed(*encodeLevelCode(level));
}

class LevelCodeRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(LevelCodeRefusal, ShowsWhyAndChangesNothing) {
  const Refusal& r = GetParam();
  auto solved = e2e::solveShipped("easy", 2);
  ASSERT_TRUE(solved);
  const std::string good = *encodeLevelCode(solved->level);
  Editor e("code-refusal", "easy", 1, {}, 540, 960, r.language);
  ASSERT_TRUE(e.ready());
  ASSERT_TRUE(e.play("click EditorLevelCode\nwait 2\n" + r.input(good) + "click " + r.button + "\nwait 5\n"));
  ASSERT_TRUE(codeProved(e));
  e.game().frames(5);
  EXPECT_EQ(e.game().world().activeSceneName(), "editor");
  EXPECT_EQ(e.loads, 1) << "the editor was not reloaded";
  ASSERT_NE(e.game().shown("CodePanel"), nullptr) << "the panel stays, to mend the code";
  const std::string said = e.game().shownText("CodeMessage");
  EXPECT_NE(said.find(r.sentence), std::string::npos) << said;
  EXPECT_FALSE(eng::Prefs::hasKey("FriendLevelCodes"));
  EXPECT_FALSE(eng::Resources::readDataFile("Level_easy_1.json"));
  EXPECT_FALSE(eng::Resources::readDataFile("Level_easy_2.json"));
}

INSTANTIATE_TEST_SUITE_P(
    Codes, LevelCodeRefusal,
    ::testing::Values(Refusal{"English", oneLetterWrong, "CodePlay", "This code has a typo"},
                      Refusal{"German", oneLetterWrong, "CodeEdit", "Tippfehler"},
                      Refusal{"English", letterU, "CodePlay", "Level codes do not use the letter at place 4"},
                      Refusal{"English", nothing, "CodeEdit", "There is no level code here."},
                      Refusal{"English", noWayThrough, "CodePlay", "This level cannot be solved."},
                      Refusal{"German", noWayThrough, "CodeEdit", "nicht lösbar"}),
    [](const auto& info) { return std::string(info.param.language) + info.param.button + std::to_string(info.index); });

// The clipboard's answers as the panel shows them: refused (a browser's no), empty, and late.
TEST(LevelCodeClipboard, RefusedEmptyAndLateAnswers) {
  Editor e("code-clipboard");
  ASSERT_TRUE(e.ready());
  auto& backend = e.game().backend();
  backend.refuseClipboardReads("NotAllowedError");
  backend.fillClipboard("ABCDE");
  ASSERT_TRUE(e.play("click EditorLevelCode\nwait 2\nclick CodePaste\nwait 2\n"));
  EXPECT_EQ(e.game().shownText("CodeMessage"), "The clipboard could not be read. Allow it and try again.");
  EXPECT_EQ(panelOf(e)->code(), "") << "a refused read puts nothing in the field";

  backend.refuseClipboardReads("");
  backend.fillClipboard("");
  ASSERT_TRUE(e.play("click CodePaste\nwait 2\n"));
  EXPECT_EQ(e.game().shownText("CodeMessage"), "The clipboard holds no text.");

  // The page's answer comes frames after the press; typing in the meantime is kept until it does.
  backend.fillClipboard("https://example.test/play/#ab-cde");
  backend.delayClipboardAnswers(10);
  ASSERT_TRUE(e.play("click CodePaste\nwait 2\n"));
  EXPECT_TRUE(panelOf(e)->waitingForClipboard());
  EXPECT_EQ(e.game().shown("CodeMessage"), nullptr) << "a new read clears the last refusal";
  e.game().frames(20);
  EXPECT_FALSE(panelOf(e)->waitingForClipboard());
  EXPECT_EQ(panelOf(e)->code(), "ABCDE") << "the code out of the link, read case-blind";
  EXPECT_EQ(e.game().shownText("CodeText"), "ABCDE");
  ASSERT_TRUE(e.play("key Backspace\nwait 1\nkey Num7\nwait 1\n"));
  EXPECT_EQ(panelOf(e)->code(), "ABCD7");
  EXPECT_EQ(e.game().shownText("CodeText"), "ABCD7");

  // The back key puts the panel away and leaves the editor where it was.
  ASSERT_TRUE(e.play("key Escape\nwait 90\n"));
  EXPECT_EQ(e.game().shown("CodePanel"), nullptr);
  EXPECT_EQ(e.game().world().activeSceneName(), "editor");
  ASSERT_TRUE(e.play("key Q\nwait 1\n"));
  EXPECT_EQ(panelOf(e)->code(), "ABCD7") << "keys type only while the panel is open";
}

// Opened to edit: the level lands on the pack's first free number, beside the designer's own.
TEST(LevelCodeEdit, OpensOnAFreeNumberAndLeavesTheDesignersLevels) {
  auto solved = e2e::solveShipped("medium", 3);
  ASSERT_TRUE(solved);
  const std::string code = *encodeLevelCode(solved->level);
  const std::string mine = toJson(e2e::solveShipped("easy", 2)->level);
  Editor e("code-edit", "easy", 1, {{"Level_easy_1.json", mine}});
  ASSERT_TRUE(e.ready());
  e.game().backend().fillClipboard(code);
  ASSERT_TRUE(e.play("click EditorLevelCode\nwait 2\nclick CodePaste\nwait 2\nclick CodeEdit\n"));
  ASSERT_TRUE(codeProved(e));
  e.game().frames(2);
  ASSERT_TRUE(e.game().settleIn("editor"));
  e.game().frames(2);
  EXPECT_EQ(e.loads, 2);
  ASSERT_NE(e.editor(), nullptr);
  EXPECT_EQ(e.editor()->currentLevelNumber, 2);
  ASSERT_TRUE(e.editor()->currentLevel.DataLevel);
  EXPECT_EQ(e.editor()->currentLevel.DataLevel->GridPos, solved->level.GridPos);
  EXPECT_EQ(*eng::Resources::readDataFile("Level_easy_1.json"), mine) << "the designer's level 1 is untouched";
  EXPECT_EQ(e.game().shown("CodePanel"), nullptr);
}

}  // namespace
