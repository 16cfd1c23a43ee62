// Lays one well under every cell of the loaded board, so empty cells read as holes to slide into.
#pragma once
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

class GameManager;

class BoardWells : public eng::Cloneable<BoardWells> {
 public:
  GameManager* game = nullptr;  // the scene's board controller
  eng::SpriteAsset well;
  float size = 1;        // cells across
  int sortingOrder = 0;  // under the tiles
  eng::Color color = eng::Color::white();

 protected:
  void start() override;
};
