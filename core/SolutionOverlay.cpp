/*
 * Lays tile copies out from a flat list of cell and tile id numbers, then switches the whole set
 * on or off. build sizes the grid and fills it with inactive copies; show and hide walk that same
 * grid, so build has to come first. Before it the grid is empty, and both change only
 * solutionShown.
 */
#include "core/SolutionOverlay.h"

#include "core/model/CoreManager.h"
#include "core/model/Tile.h"

namespace {
eng::SpriteRenderer* spriteOf(eng::GameObject* object) {
  return object ? object->getComponent<eng::SpriteRenderer>() : nullptr;
}
}  // namespace

void SolutionOverlay::build(const std::vector<int>& pairs, int n, const eng::Vec3& origin, eng::GameObject* holder,
                            int catalogueSize) {
  solution = Grid2D<eng::GameObject*>(n, nullptr);
  // Testing k + 1 drops an unpaired last number and copes with an empty list, where size() - 1
  // would wrap around.
  for (std::size_t k = 0; k + 1 < pairs.size(); k += 2) {
    const int c = pairs[k];
    const int id = pairs[k + 1];
    // Undoes the grid's x * n + y: with n = 5, cell 13 gives x = 2 and y = 3.
    const int x = c / n;
    const int y = c % n;
    if (c < 0 || !solution.inside(x, y) || id <= 0 || id >= catalogueSize) continue;
    eng::GameObject* overlay =
        eng::instantiate(*CoreManager::Instance->Tiles[static_cast<std::size_t>(id)],
                         origin + eng::Vec3{static_cast<float>(x), static_cast<float>(y), 0}, holder);
    if (Tile* t = overlay->getComponent<Tile>()) t->Initialize(-1);
    if (auto* r = spriteOf(overlay)) r->color = {solutionTileColor.r, solutionTileColor.g, solutionTileColor.b, 0};
    overlay->setActive(false);
    // When two pairs name the same cell the later one wins; the earlier copy is destroyed, as the
    // grid would no longer reach it to show or hide it.
    if (solution.at(x, y)) eng::destroy(solution.at(x, y));
    solution.at(x, y) = overlay;
  }
}

void SolutionOverlay::show() {
  for (int x = 0; x < solution.size(); ++x) {
    for (int y = 0; y < solution.size(); ++y) {
      eng::GameObject* overlay = solution.at(x, y);
      if (overlay == nullptr || overlay->destroyed()) continue;
      overlay->setActive(true);
      if (auto* r = spriteOf(overlay)) {
        r->color = solutionTileColor;
        // The orders 11, 12 and 13 stack the tile, its first child and its second child; the
        // second child keeps its own colour.
        r->sortingOrder = 11;
      }
      if (Tile* t = overlay->getComponent<Tile>()) t->SetMovable(false);
      if (overlay->childCount() > 0) {
        if (auto* r = spriteOf(overlay->child(0))) {
          r->color = solutionPathColor;
          r->sortingOrder = 12;
        }
      }
      if (overlay->childCount() > 1) {
        if (auto* r = spriteOf(overlay->child(1))) r->sortingOrder = 13;
      }
    }
  }
  solutionShown = true;
}

void SolutionOverlay::hide() {
  for (eng::GameObject* overlay : solution.cells)
    if (overlay && !overlay->destroyed()) overlay->setActive(false);
  solutionShown = false;
}
