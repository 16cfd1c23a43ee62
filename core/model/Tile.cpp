// Placing tiles and resolving their ids through the catalogue.
#include "core/model/Tile.h"

#include "core/model/CoreManager.h"
#include "core/rules/Board.h"

void Tile::Initialize(int index) {
  if (index == -1) {
    ID = CoreManager::Instance ? CoreManager::Instance->GetTileIndex(&gameObject()) : -1;
  } else {
    ID = index;
  }
}

void Tile::SpawnTile(Board& board, Grid2D<eng::GameObject*>& levelGrid, int index1, int index2, int newTileID,
                     eng::Vec3 new_Pos, eng::GameObject* transformParent) {
  // A reference into the grid, so the assignments below change the grid's own cell.
  eng::GameObject*& cell = levelGrid.at(index1, index2);
  // An object already marked destroyed is not destroyed a second time.
  if (cell != nullptr && !cell->destroyed()) eng::destroy(cell);
  cell = nullptr;

  const eng::GameObject* original = CoreManager::Instance->Tiles[static_cast<std::size_t>(newTileID)];
  eng::GameObject* copy = eng::instantiate(*original, new_Pos, transformParent);
  cell = copy;

  // Stays -1 when the copy carries no Tile, and the board cell then records that instead of
  // newTileID.
  int id = -1;
  if (auto* tile = copy->getComponent<Tile>()) {
    tile->Initialize(-1);
    id = tile->ID;
  }
  board.set(index1, index2, id);
}
