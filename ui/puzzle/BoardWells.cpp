/*
 * Creates one sprite object per grid cell under the tiles holder, with the cell's x and y as its
 * local position.
 */
#include "ui/puzzle/BoardWells.h"

#include "core/GameManager.h"

void BoardWells::start() {
  // The level must be loaded by now; otherwise no wells are laid and nothing here tries again.
  if (!game || !game->tilesHolder || !game->currentLevel.DataLevel) return;
  for (int x = 0; x < game->GridSize; ++x)
    for (int y = 0; y < game->GridSize; ++y) {
      eng::GameObject* o = eng::createObject("Well", game->tilesHolder);
      o->setLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
      o->addComponentConfigured<eng::SpriteRenderer>([&](eng::SpriteRenderer& r) {
        r.sprite = well;
        r.size = {size, size};
        r.sortingOrder = sortingOrder;
        r.color = color;
      });
    }
}
