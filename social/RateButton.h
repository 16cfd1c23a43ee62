// Opens RatePlugin's panel from the button on its own object (the main menu's Rate).
#pragma once
#include "engine/Object.h"
#include "engine/Ui.h"

namespace Fenwright_Rate {

class RateButton : public eng::Cloneable<RateButton> {
 public:
  eng::UiButton* btn = nullptr;  // found when the scene starts

 protected:
  void start() override;
  void onDestroy() override;
};

}  // namespace Fenwright_Rate
