// The hook the win screen's animation calls to bring the earned stars into view.
#pragma once
#include "engine/Object.h"

class AnimationEvents : public eng::Cloneable<AnimationEvents> {
 public:
  eng::GameObject* starHolder = nullptr;  // carries the win-star display (scene data)

  void TriggerStarAnimation();
};
