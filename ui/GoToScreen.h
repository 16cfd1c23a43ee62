// Switches the panels of one scene: shows the targets and hides the current screen, at once or
// behind a Fade's out-in (the switch then happens when the fade image is opaque).
#pragma once
#include <vector>

#include "engine/Object.h"

class Fade;

class GoToScreen : public eng::Cloneable<GoToScreen> {
 public:
  eng::GameObject* ThisScreen = nullptr;
  std::vector<eng::GameObject*> ExtraScreensToHide;
  std::vector<eng::GameObject*> Targets;
  Fade* FadeScreen = nullptr;  // optional

  void Go();
  // Listener of FadeScreen's finished notification.
  void FadeFinished(bool fadeIn);

 protected:
  void onDestroy() override;

 private:
  void switchScreens();
};
