// Turns the button on its own object into a direct "like" answer of the automatic rate panel:
// a click rates the game and opens its store page without showing the panel.
#pragma once
#include "engine/Object.h"
#include "engine/Ui.h"

namespace FenwrightSocial {

class RateButtonWrapper : public eng::Cloneable<RateButtonWrapper> {
 public:
  eng::UiButton* btn = nullptr;  // found when the scene starts

 protected:
  void start() override;
  void onDestroy() override;
};

}  // namespace FenwrightSocial
