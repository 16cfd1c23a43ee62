// The start screen's way on: loads a scene directly, a little game time after its scene starts.
#pragma once
#include <string>

#include "engine/Object.h"

class JumpToSceneAfterDelay : public eng::Cloneable<JumpToSceneAfterDelay> {
 public:
  std::string sceneName = "main_menu";
  float time = 0.4f;  // game seconds; stands still while paused

  // Loads sceneName without a transition.
  void Jump();

 protected:
  void start() override;
};
