// Builds the tile templates of the catalogue from its shipped JSON (assets/tiles.json): name, Tile
// flags, collider, base sprite with its "Pipe" child (and "Booster" child on boosters), and the
// baked curve. It sits with the curves because a template needs both the Tile and the holder.
#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"

// Drawing orders of a tile's layers; the solution overlay draws above them at 11 to 13.
inline constexpr int kTileBaseOrder = 1;
inline constexpr int kTilePipeOrder = 2;
inline constexpr int kTileMarkOrder = 3;

// One template per entry, in file order (index = tile id). Entries that are not objects are
// skipped with an engine-log line, so a damaged file never shifts the ids of those before it.
std::vector<eng::GameObject*> loadTileTemplates(const std::string& json);
// Reads the resource "tiles" (assets/tiles.json); empty when it is missing.
std::vector<eng::GameObject*> loadTileTemplatesFromResources();
