// The table hands out Arabic as stored (logical order); the label breaks it into lines and turns
// each into shaped runs in display order, because the renderer draws every run left to right and
// would otherwise show the letters unjoined and backwards.
#include "consent/GDPRTranslatedText.h"

#include "consent/GDPRLocalization.h"
#include "engine/World.h"
#include "localization/ArabicShaper.h"

namespace GDPR::Localization {

void GDPRTranslatedText::UpdateText() {
  if (!useTextFont && text != nullptr) text->fontFamily = GDPRLocalization::GetFont();
  const std::string value = FormatText(GDPRLocalization::Get(key), format, eng::Application::cultureName());
  if (text == nullptr) return;
  if (GDPRLocalization::Instance->languageTag == "_ar")
    text->setLogicalText(value, &::Localization::ArabicShaper::LineRuns);
  else
    text->setText(value);
}

void GDPRTranslatedText::start() {
  text = gameObject().getComponent<eng::UiText>();
  // Cleared first: a failed refresh must not leave the label deaf to later enablings.
  skipEnable = false;
  UpdateText();
}

void GDPRTranslatedText::onEnable() {
  if (!skipEnable) UpdateText();
}

}  // namespace GDPR::Localization
