// Fills the eng::UiText on the same object from the social table by key, as stored (no letter
// case). Refreshed when its scene starts and at every enabling after that.
#pragma once
#include <string>

#include "engine/Object.h"
#include "engine/Ui.h"

namespace FenwrightSocial {

class TranslatedTextSocial : public eng::Cloneable<TranslatedTextSocial> {
 public:
  std::string key;
  bool UseCustomFont = false;   // when set, the label keeps its own font
  eng::UiText* text = nullptr;  // found when the scene starts
  bool skipEnable = true;       // enablings before the scene start are skipped

  // Refreshes now. Needs a LanguageManagerSocial (std::logic_error otherwise); a missing key is
  // std::out_of_range and the label keeps its previous text.
  void UpdateText();

 protected:
  void onEnable() override;
  void start() override;
};

}  // namespace FenwrightSocial
