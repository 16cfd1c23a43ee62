// The win screen's star row: shows as many of its stars as the level has stored.
#pragma once
#include <vector>

#include "engine/Object.h"

class GameManager;

class WinStars : public eng::Cloneable<WinStars> {
 public:
  GameManager* GM = nullptr;
  // The three star images, left to right (scene data).
  std::vector<eng::GameObject*> stars = std::vector<eng::GameObject*>(3, nullptr);

  // Called by the win screen's opening animation.
  void ShowStars();
};
