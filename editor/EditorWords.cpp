#include "editor/EditorWords.h"

#include "localization/LanguageManager.h"
#include "localization/TranslatedText.h"

namespace editor_words {

std::string worded(const char* key, const std::string& english, const std::string& value) {
  std::string text = english;
  if (Localization::LanguageManager::Instance) {
    try {
      text = Localization::LanguageManager::Get(key);
    } catch (const std::exception&) {
      // A table without the row (a file from an older version of the game): English.
    }
  }
  // The number or name goes last, before Arabic is shaped, so it lands at the reading end.
  if (!value.empty()) text += " " + value;
  return text;
}

void show(eng::UiText* label, const std::string& text) {
  if (!label) return;
  if (!Localization::LanguageManager::Instance) {
    label->setText(text);
    return;
  }
  label->fontFamily = Localization::LanguageManager::GetFont();
  Localization::TranslatedText::Show(*label, text);
}

}  // namespace editor_words
