/*
 * Turns the board's level into a code to share and a received code back into a level, driven by
 * the panel's buttons and a per-frame update. Opening runs in two halves: StartOpening decodes the
 * code and starts a proof, then a later frame's TakeProof collects the result and either refuses
 * it or goes on to play or edit. The clipboard works alike, requested once and then polled. next_
 * says what the running proof is for and doubles as the busy flag, so whatever ends a proof while
 * the panel lives must also clear it.
 */
#include "editor/LevelCodePanel.h"

#include <cctype>
#include <utility>

#include "core/model/CoreManager.h"
#include "core/model/LevelNames.h"
#include "core/model/StoredRanges.h"
#include "editor/LevelEditor.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "localization/LanguageManager.h"
#include "localization/TranslatedText.h"
#include "social/ShareSystem.h"

namespace {

// Relies on the key values of A to Z and of 0 to 9 each running without gaps: the key two past A
// gives 'C'. Letters come out in upper case whatever the modifiers, and 0 means the key types
// nothing.
char typedChar(plat::Key key) {
  if (key >= plat::Key::A && key <= plat::Key::Z)
    return static_cast<char>('A' + (static_cast<int>(key) - static_cast<int>(plat::Key::A)));
  if (key >= plat::Key::Num0 && key <= plat::Key::Num9)
    return static_cast<char>('0' + (static_cast<int>(key) - static_cast<int>(plat::Key::Num0)));
  return 0;
}

std::string upper(std::string s) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char outside ASCII can have.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A sentence of the game's table; the English one given when the run has no table (a bare test).
std::string tableText(const char* key, const std::string& untranslated) {
  if (!Localization::LanguageManager::Instance) return untranslated;
  return Localization::LanguageManager::Get(key);
}

}  // namespace

// NotALevel, None and a value outside the enum share the last return, so the result is never null.
// Leaving out a default label lets a compiler warn when a new fault has no case here.
const char* LevelCodePanel::RefusalKey(LevelCodeFault fault) {
  switch (fault) {
    case LevelCodeFault::Empty:
      return "code_empty";
    case LevelCodeFault::TooLong:
      return "code_too_long";
    case LevelCodeFault::BadCharacter:
      return "code_bad_letter";
    case LevelCodeFault::CheckMismatch:
      return "code_typo";
    case LevelCodeFault::NewerVersion:
      return "code_newer";
    case LevelCodeFault::Malformed:
      return "code_damaged";
    case LevelCodeFault::Unsolvable:
      return "code_unsolvable";
    case LevelCodeFault::BeyondProof:
      return "code_beyond_proof";
    case LevelCodeFault::NotALevel:
    case LevelCodeFault::None:
      break;
  }
  return "code_not_level";
}

// With code "ABC" and page "P" the text is "ABC", a line break, then "P#ABC".
std::string LevelCodePanel::ShareBody(const std::string& code, const std::string& gamePage) {
  std::string body = code;
  if (gamePage.empty()) return body;
  body += "\n";
  body += gamePage;
  body += "#";
  body += code;
  return body;
}

std::string LevelCodePanel::Grouped(const std::string& code) {
  std::string out;
  for (std::size_t i = 0; i < code.size(); ++i) {
    // The blank goes before characters 5, 10 and so on, never at the end: twelve characters show
    // as 5, 5 and 2. Only the field's text has these blanks; code_ stays without them.
    if (i > 0 && i % 5 == 0) out += ' ';
    out += code[i];
  }
  return out;
}

void LevelCodePanel::Open() {
  SetCode("");
  Say("");
  waitingForClipboard_ = false;
  if (panel) panel->setActive(true);
  // Sets the share button and its note at once instead of a frame late. It has to follow
  // setActive, as update does nothing on a hidden panel.
  update();
}

void LevelCodePanel::Close() {
  waitingForClipboard_ = false;
  // A proof no longer wanted stops here rather than opening a level behind the player's back.
  proof_.cancel();
  next_ = Next::Nothing;
  SetOpeningButtons(true);
  if (panel) panel->setActive(false);
}

// The one place that writes code_, so the field, its hint and the length limit keep in step with
// it.
void LevelCodePanel::SetCode(std::string code) {
  if (code.size() > kMaxLevelCodeChars) code.resize(kMaxLevelCodeChars);
  code_ = std::move(code);
  if (field) field->setText(Grouped(code_));
  if (fieldHint) fieldHint->setActive(code_.empty());
}

void LevelCodePanel::Say(const char* key, int number, const std::string& untranslated) {
  if (!message) return;
  const bool saying = key && *key;
  message->gameObject().setActive(saying);
  if (!saying) return;
  // A number ends its sentence ("... at place 4"), put at the reading end before Arabic is shaped.
  std::string text = untranslated;
  if (Localization::LanguageManager::Instance) {
    text = number > 0 ? Localization::LanguageManager::Compose(key, std::to_string(number))
                      : Localization::LanguageManager::Get(key);
    message->fontFamily = Localization::LanguageManager::GetFont();
  } else if (number > 0) {
    text += " " + std::to_string(number);
  }
  Localization::TranslatedText::Show(*message, text);
}

// ---------------------------------------------------------------- sharing

void LevelCodePanel::ShareLevel() {
  const std::optional<LevelData> record = editor ? editor->ShareableRecord() : std::nullopt;
  const std::optional<std::string> code = record ? encodeLevelCode(*record) : std::nullopt;
  if (!code) {
    eng::engineLog("Editor: this level cannot be shared yet");
    return;
  }
  FenwrightSocial::ShareRequest request = FenwrightSocial::ShareSystem::BuildRequest(
      tableText("share_level_subject", "Try my Pellway Tubes level"), ShareBody(*code, gamePage));
  if (Localization::LanguageManager::Instance) request.titleFont = Localization::LanguageManager::GetFont();
  eng::engineLog("Editor: sharing level code " + *code);
  // The chooser comes up over the editor in place of this panel.
  if (FenwrightSocial::ShareSystem::Offer(request)) Close();
}

// ---------------------------------------------------------------- opening

void LevelCodePanel::Paste() {
  Say("");
  waitingForClipboard_ = true;
  eng::Application::requestClipboardText();
  // Takes an answer that is already there; otherwise the flag stays set and update asks again each
  // frame.
  TakeClipboard();
}

void LevelCodePanel::TakeClipboard() {
  if (!waitingForClipboard_) return;
  const std::optional<plat::ClipboardRead> read = eng::Application::takeClipboardText();
  if (!read) return;
  waitingForClipboard_ = false;
  using O = plat::ClipboardRead::Outcome;
  switch (read->outcome) {
    case O::Text: {
      // A pasted message or link holds the code somewhere; the field shows the code alone.
      std::string code = upper(levelCodeFromText(read->text));
      // Text without a code also empties the field, while the other outcomes below leave the typed
      // code alone.
      if (code.empty()) Say("code_empty", 0, "There is no level code here.");
      SetCode(std::move(code));
      break;
    }
    case O::Empty:
      Say("clipboard_empty", 0, "The clipboard holds no text.");
      break;
    case O::Refused:
      Say("clipboard_refused", 0, "The clipboard could not be read. Allow it and try again.");
      break;
    case O::Unavailable:
      Say("clipboard_none", 0, "There is no clipboard the game can read here.");
      break;
  }
}

void LevelCodePanel::SetOpeningButtons(bool usable) {
  for (eng::UiButton* b : openingButtons)
    if (b) b->interactable = usable;
}

void LevelCodePanel::Refuse(const SharedLevelOpen& refused) {
  eng::engineLog("Editor: level code refused: " + refused.problem);
  // Without a table the decoder's own sentence, which names the letter itself.
  Say(RefusalKey(refused.fault), Localization::LanguageManager::Instance ? refused.letter : 0, refused.problem);
}

void LevelCodePanel::StartOpening(Next next) {
  // A second press during a proof is ignored, so proving_ and provingCode_ keep belonging to the
  // proof that runs.
  if (next_ != Next::Nothing) return;
  const std::vector<TileFlags> flags =
      CoreManager::Instance ? CoreManager::Instance->CatalogueFlags() : std::vector<TileFlags>{};
  LevelCodeRead read = decodeLevelCode(code_, flags);
  if (!read.level) {
    Refuse({std::nullopt, read.problem, read.fault, read.letter, false});
    return;
  }
  // The code's optimum is only what the sender's game claimed: proved here, on a worker (or in
  // slices of the page's frames), as a large board could keep a frame waiting for seconds.
  proving_ = std::move(*read.level);
  // Kept apart from code_, because keys can still change the field while the proof runs.
  provingCode_ = code_;
  next_ = next;
  proof_.start(proving_, flags, sharedLevelLimits());
  SetOpeningButtons(false);
  Say("loading", 0, "Loading...");
}

void LevelCodePanel::TakeProof() {
  if (next_ == Next::Nothing) return;
  std::optional<SolveResult> result = proof_.take();
  if (!result) return;
  // Cleared before the result is judged, so a refusal leaves the panel ready for another try.
  const Next next = std::exchange(next_, Next::Nothing);
  SetOpeningButtons(true);
  SharedLevelOpen opened = sharedLevelProved(proving_, *result);
  if (!opened.level) {
    Refuse(opened);
    return;
  }
  Say("");
  if (next == Next::Play)
    OpenToPlay(std::move(opened));
  else
    OpenToEdit(*opened.level);
}

void LevelCodePanel::Play() { StartOpening(Next::Play); }

void LevelCodePanel::Edit() { StartOpening(Next::Edit); }

void LevelCodePanel::OpenToPlay(SharedLevelOpen opened) {
  if (!play) return;
  const std::string code = provingCode_;
  Close();
  play(std::move(opened), code);
}

void LevelCodePanel::OpenToEdit(const LevelData& level) {
  if (!editor) return;
  const std::string& pack = editor->difficulty;
  // With files for 1 to 3 the search ends at 4. It also ends at the last allowed number, even if
  // that one is taken.
  int number = 1;
  while (number < stored::kLastLevelNumber && eng::Resources::readDataFile(levelFileName(pack, number))) ++number;
  const std::string file = levelFileName(pack, number);
  // Reading again tells a free number from a full pack, where writing would replace the last
  // level.
  if (eng::Resources::readDataFile(file) || !eng::Resources::writeDataFile(file, toJson(level))) {
    eng::engineLog("Editor: could not write " + file + " for the opened code");
    Say("code_not_level", 0, "This code does not hold a playable level.");
    return;
  }
  eng::engineLog("Editor: opened a level code as " + file);
  // Stored before the scene loads, so the number is already there for the editor that comes up.
  eng::Prefs::setInt(LevelEditor::LastEditedLevelKey(pack), number);
  eng::Prefs::save();
  Close();
  eng::SceneManager::loadScene("editor");
}

// ---------------------------------------------------------------- each frame

void LevelCodePanel::TakeKeys() {
  if (!typing) return;
  // Edits gather in a copy, so a frame without a real change, such as Backspace on an empty field,
  // leaves the message standing.
  std::string code = code_;
  for (plat::Key key : eng::Input::keysDown()) {
    // Tested before the letters, or V would be typed. Returning drops the copy, which could
    // otherwise overwrite a code Paste has just set.
    if (key == plat::Key::V && (eng::Input::keyModifiers() & plat::kModCtrl)) {
      Paste();
      return;
    }
    if (key == plat::Key::Backspace) {
      if (!code.empty()) code.pop_back();
    } else if (const char c = typedChar(key); c != 0 && code.size() < kMaxLevelCodeChars) {
      code += c;
    }
  }
  if (code != code_) {
    Say("");
    SetCode(std::move(code));
  }
}

void LevelCodePanel::onDestroy() { proof_.cancel(); }

void LevelCodePanel::update() {
  if (!panel || !panel->activeSelf()) return;
  TakeProof();
  TakeClipboard();
  TakeKeys();
  // Asked anew each frame, so the button and note follow the board while the panel is open.
  const bool shareable = editor && editor->ShareableRecord().has_value();
  if (shareButton) shareButton->interactable = shareable;
  if (shareNote) shareNote->setActive(!shareable);
}
