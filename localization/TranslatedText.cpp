// The case rules are those of the device's culture (eng::Application::cultureName()), which the
// platform derives from the locale or from --lang.
#include "localization/TranslatedText.h"

#include "engine/World.h"
#include "localization/ArabicShaper.h"
#include "localization/LanguageManager.h"

namespace Localization {

void TranslatedText::Show(eng::UiText& label, const std::string& logicalText) {
  const LanguageManager* manager = LanguageManager::Instance;
  if (manager != nullptr && manager->languageTag == "_ar")
    label.setLogicalText(logicalText, &ArabicShaper::LineRuns);
  else
    label.setText(logicalText);
}

void TranslatedText::UpdateText() {
  if (!useTextFont) {
    if (auto* label = gameObject().getComponent<eng::UiText>()) label->fontFamily = LanguageManager::GetFont();
  }
  const std::string value = LanguageManager::Get(key);
  text = gameObject().getComponent<eng::UiText>();
  if (text == nullptr) return;
  Show(*text, FormatText(value, format, eng::Application::cultureName()));
}

void TranslatedText::awake() {
  text = gameObject().getComponent<eng::UiText>();
  UpdateText();
  skipEnable = false;
}

void TranslatedText::onEnable() {
  if (!skipEnable) UpdateText();
}

}  // namespace Localization
