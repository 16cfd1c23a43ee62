// Fills the eng::UiText on the same object from the consent table by key. It refreshes when its
// scene starts, once every object of the pop-up exists, and at every enabling after that, so
// reopening the pop-up shows the table as it is then.
#pragma once
#include <string>

#include "consent/TextFormatting.h"
#include "engine/Object.h"
#include "engine/Ui.h"

namespace GDPR::Localization {

class GDPRTranslatedText : public eng::Cloneable<GDPRTranslatedText> {
 public:
  std::string key;
  TextFormatting format = TextFormatting::Unchanged;
  // False (the default): the label's font becomes GDPRLocalization::GetFont() at each refresh.
  bool useTextFont = false;
  eng::UiText* text = nullptr;  // found at start and kept
  // Set until the scene start has refreshed the label once; enablings before that are skipped.
  bool skipEnable = true;

  // Refreshes now. The table's errors propagate and the label keeps its previous text (a font
  // already set in this refresh stays).
  void UpdateText();

 protected:
  void onEnable() override;
  void start() override;
};

}  // namespace GDPR::Localization
