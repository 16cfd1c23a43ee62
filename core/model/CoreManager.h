// The run's tile catalogue: the ordered tile templates whose index is the tile id of the level
// files, and the one place that turns a placed tile back into its id.
#pragma once
#include <vector>

#include "core/rules/PathRules.h"
#include "engine/Object.h"

class Tile;

class CoreManager : public eng::Cloneable<CoreManager> {
 public:
  // The surviving catalogue of the run; null before the first one wakes and after it is destroyed.
  static inline CoreManager* Instance = nullptr;

  // World position given to the main camera when the run's catalogue starts (world units).
  float cameraOffsetx = 2.5f;
  float cameraOffsety = 2.5f;
  // The catalogue: index = tile id. Templates (eng::createTemplate), never changed by the game.
  std::vector<eng::GameObject*> Tiles;

  // Index of the first template whose name equals targetTile's name cut at the first "(", or -1.
  int GetTileIndex(const eng::GameObject* targetTile) const;
  // The Tile of template (index mod catalogue size); null when the catalogue is empty.
  Tile* GetTilePropertyAt(int index) const;
  // Every template's flags by tile id, as the path walk and the solver read them; a template
  // without a Tile reads as an empty cell would.
  std::vector<TileFlags> CatalogueFlags() const;

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;
};
