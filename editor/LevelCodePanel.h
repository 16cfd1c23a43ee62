// The editor's door for level codes, a pop-up over the editor: "Share level" sends the code of the
// level on the board (once its optimum is proved) with a link that carries it, through the game's
// share chooser; below it a code a friend sent is typed (where there is a keyboard) or pasted from
// the clipboard, read and proved, and opened to play or to edit further. A refused code, or a
// clipboard that would not hand its text over, says why in the player's language; nothing changes.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/rules/LevelCode.h"
#include "core/solver/OptimumProof.h"
#include "core/solver/SharedLevel.h"
#include "engine/Object.h"

namespace eng {
class UiButton;
class UiText;
}  // namespace eng
class LevelEditor;

class LevelCodePanel : public eng::Cloneable<LevelCodePanel> {
 public:
  // --- scene data ---
  LevelEditor* editor = nullptr;
  eng::GameObject* panel = nullptr;      // shown by Open, hidden by Close
  eng::UiButton* shareButton = nullptr;  // usable while the board's level can be shared
  eng::GameObject* shareNote = nullptr;  // why it cannot be yet
  eng::UiText* field = nullptr;          // the code as typed or pasted, in groups of five
  eng::GameObject* fieldHint = nullptr;  // shown while the field is empty
  eng::UiText* message = nullptr;        // why the last code or clipboard read was refused
  // Unusable while a code's level is being proved.
  std::vector<eng::UiButton*> openingButtons;
  // Keys type into the field (a desktop's keyboard); a phone's page has only the clipboard.
  bool typing = true;
  // The web build's address: a shared link is it, '#' and the code. Empty: the code alone.
  std::string gamePage;
  // What opening a proved level to play does; the puzzle scene lives above the editor.
  std::function<void(SharedLevelOpen opened, const std::string& code)> play;

  void Open();
  void Close();
  // Bound to the panel's controls.
  void ShareLevel();
  void Paste();
  void Play();
  // Opens the level in the editor under the first level number of the editor's pack that has no
  // file yet, so nothing the designer made is written over.
  void Edit();

  const std::string& code() const { return code_; }
  bool waitingForClipboard() const { return waitingForClipboard_; }
  // A code read whole is being proved, in the background, before it opens.
  bool proving() const { return next_ != Next::Nothing; }
  // The share's text: the code, then the link on a line of its own.
  static std::string ShareBody(const std::string& code, const std::string& gamePage);
  // The code shown in groups of five, which a player reads out or types more easily.
  static std::string Grouped(const std::string& code);
  // The string-table key of the sentence for a refused code.
  static const char* RefusalKey(LevelCodeFault fault);

 protected:
  void update() override;
  void onDestroy() override;

 private:
  void SetCode(std::string code);
  void TakeKeys();
  void TakeClipboard();
  // Shows a sentence of the string table on the message line ("" hides it), followed by `number`
  // when it is above 0.
  void Say(const char* key, int number = 0, const std::string& untranslated = "");
  // What a proved code goes on to.
  enum class Next { Nothing, Play, Edit };
  // Reads the field's code and starts its proof, which then goes on to `next`; a code the codec
  // refuses is refused at once, with its reason.
  void StartOpening(Next next);
  void TakeProof();
  void Refuse(const SharedLevelOpen& refused);
  void OpenToPlay(SharedLevelOpen opened);
  void OpenToEdit(const LevelData& level);
  void SetOpeningButtons(bool usable);

  std::string code_;
  bool waitingForClipboard_ = false;
  OptimumProof proof_;
  LevelData proving_;
  std::string provingCode_;
  Next next_ = Next::Nothing;
};
