#include "social/TranslatedTextSocial.h"

#include <stdexcept>

#include "localization/ArabicShaper.h"
#include "social/LanguageManagerSocial.h"

namespace FenwrightSocial {

void TranslatedTextSocial::UpdateText() {
  const LanguageManagerSocial* m = LanguageManagerSocial::instance;
  if (m == nullptr) throw std::logic_error("social texts need a LanguageManagerSocial");
  if (text == nullptr) text = gameObject().getComponent<eng::UiText>();
  if (text == nullptr) return;
  if (!m->UseCustomFont && !UseCustomFont) text->fontFamily = m->GetFont();
  const std::string value = m->Get(key);
  // Get hands Arabic out in logical order; the label breaks it into lines, then shapes and
  // orders each line.
  if (m->languageTag == "_ar")
    text->setLogicalText(value, &::Localization::ArabicShaper::LineRuns);
  else
    text->setText(value);
}

void TranslatedTextSocial::start() {
  text = gameObject().getComponent<eng::UiText>();
  // Cleared before the refresh, so later enablings still refresh if this one throws.
  skipEnable = false;
  UpdateText();
}

void TranslatedTextSocial::onEnable() {
  if (!skipEnable) UpdateText();
}

}  // namespace FenwrightSocial
