// Switches the solve button off once the ball rolls: a shown solution is of no use then.
#pragma once
#include "engine/Object.h"
#include "engine/Ui.h"

class SolveButton : public eng::Cloneable<SolveButton> {
 public:
  eng::UiButton* solveBTN = nullptr;

  void DisableButton();

 protected:
  void start() override;
  void onDisable() override;
};
