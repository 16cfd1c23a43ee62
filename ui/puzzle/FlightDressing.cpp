/*
 * Waits for the ball's finish event, then spreads the tiles' sorting orders apart and disables the
 * fast button.
 */
#include "ui/puzzle/FlightDressing.h"

#include "core/GameManager.h"
#include "engine/Sprite.h"
#include "engine/Ui.h"

namespace {
// Adds to the order instead of setting it, so the layers within one tile keep their relative
// order.
void shift(eng::GameObject* o, int by) {
  if (auto* r = o->getComponent<eng::SpriteRenderer>()) r->sortingOrder += by;
  for (int i = 0; i < o->childCount(); ++i) shift(o->child(i), by);
}
}  // namespace

void FlightDressing::start() { GameManager::OnBallFinish.add(this, &FlightDressing::Restack); }

void FlightDressing::onDisable() { GameManager::OnBallFinish.remove(this, &FlightDressing::Restack); }

void FlightDressing::Restack() {
  if (!game) return;
  const int n = game->TilesGrid.size();
  int next = 0;
  // The top row gets the lowest bands. With 16 tiles and a band of 3, shifts run from 0 to 45 and
  // the ball gets 51.
  for (int y = n - 1; y >= 0; --y)
    for (int x = 0; x < n; ++x)
      if (eng::GameObject* tile = game->TilesGrid.at(x, y); tile && !tile->destroyed()) shift(tile, band * next++);
  // The ball rides with its tile and stays in front of it.
  if (game->ballObject)
    if (auto* r = game->ballObject->getComponent<eng::SpriteRenderer>()) r->sortingOrder = band * (next + 1);
  if (game->fastButton) game->fastButton->interactable = false;
}
