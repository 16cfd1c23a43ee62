// Closes a pop-up (the pause menu): un-pauses at once, fades the panel's group alpha out in steps
// of 0.2, hides it and leaves the alpha at 1 for its next showing.
#pragma once
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Ui.h"

class DisableMeScript : public eng::Cloneable<DisableMeScript> {
 public:
  eng::GameObject* WhatToDisable = nullptr;
  // Lets go of the panel's pause hold when it has gone, so the board takes input again unless
  // something else still holds it (scene data).
  bool UIUNPAUSE = false;
  eng::CanvasGroup* cGroup = nullptr;

  // Bound to the close / resume button.
  void Disable();

 protected:
  void start() override;

 private:
  eng::Coroutine fadeOut();
  // The step wait, made once and reused (game seconds).
  const double stepWaitSeconds_ = 0.01;
};
