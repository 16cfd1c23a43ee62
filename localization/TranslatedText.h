// Fills the eng::UiText on the same object from the string table by key, in one of the
// letter-case formats and, when asked, in the language's font. Refreshed at creation and at every
// enabling after it; nothing else refreshes it, so a language switch shows on re-enabled labels.
#pragma once
#include <string>

#include "engine/Object.h"
#include "engine/Ui.h"
#include "localization/TextFormatting.h"

namespace Localization {

class TranslatedText : public eng::Cloneable<TranslatedText> {
 public:
  std::string key;
  TextFormatting format = TextFormatting::Unchanged;
  // True: the label keeps its own font. False: its font becomes LanguageManager::GetFont() at
  // each refresh (what labels need in Chinese, Japanese, Korean and Arabic).
  bool useTextFont = true;
  eng::UiText* text = nullptr;  // the label on the same object, looked up again at each refresh
  // When set, enabling does not refresh. Creation refreshes the label and then clears it, so the
  // enabling right after creation refreshes once more, as does every later one.
  bool skipEnable = true;

  // Refreshes the label now (for code that changes `key`). The table's errors propagate: the
  // label then keeps its previous text.
  void UpdateText();

  // Puts a text from the table (logical order) on a label: in Arabic the label breaks it into
  // lines first and shapes and orders each line then (ArabicShaper::LineRuns), as plain text
  // otherwise.
  static void Show(eng::UiText& label, const std::string& logicalText);

 protected:
  void awake() override;
  void onEnable() override;
};

}  // namespace Localization
