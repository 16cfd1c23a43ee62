// A pack's star summary: as many stars as its worst level, none until every level has one.
#pragma once
#include <string>

#include "engine/Object.h"
#include "engine/Sprite.h"

class StarCalculator : public eng::Cloneable<StarCalculator> {
 public:
  int LevelsCount = 0;
  eng::GameObject* star1 = nullptr;  // scene objects with an image
  eng::GameObject* star2 = nullptr;
  eng::GameObject* star3 = nullptr;
  eng::SpriteAsset starSprite;  // the image of an earned star
  std::string difficulty;

  void fillStars(int i);
  // The summary the scene start shows (exposed for the menus and tests).
  int Summary() const;

 protected:
  void start() override;
};
