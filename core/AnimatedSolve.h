// The solve button's attention animation for new players: it pulses until the player is known to
// have seen the game (the stored "OldPlayer" mark), then stops for good.
#pragma once
#include <memory>

#include "engine/Animation.h"
#include "engine/Object.h"
#include "engine/Ui.h"

class AnimatedSolve : public eng::Cloneable<AnimatedSolve> {
 public:
  std::shared_ptr<eng::AnimatorController> myController;  // scene data: the attention animation
  eng::Animator* an = nullptr;                            // the player added at start
  eng::UiButton::ColorBlock originalColor;                // the button's colours at start
  bool disabled = false;
  // Game seconds after which a new player counts as having seen the button.
  float markDelaySeconds = 10;

  void MarkOldPlayer();

 protected:
  void start() override;
};
