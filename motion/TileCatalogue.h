// Builds the tile templates of the catalogue from its shipped JSON (assets/tiles.json): name, Tile
// flags, collider, base sprite with its "Pipe" child (and "Booster" child on boosters), and the
// baked curve. It sits with the curves because a template needs both the Tile and the holder.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/Object.h"

// Drawing orders of a tile's layers; the solution overlay draws above them at 11 to 13.
inline constexpr int kTileBaseOrder = 1;
inline constexpr int kTilePipeOrder = 2;
inline constexpr int kTileMarkOrder = 3;

// One template per entry, in file order (index = tile id). A damaged entry still yields a blank
// template (with an engine-log line), so it never shifts the ids of the entries after it.
std::vector<eng::GameObject*> loadTileTemplates(const std::string& json);
// The same from a catalogue already parsed (read ahead of the scene that needs it).
std::vector<eng::GameObject*> loadTileTemplatesFromJson(const nlohmann::json& catalogue);
// Reads the resource "tiles" (assets/tiles.json); empty, with an engine-log line, when missing.
std::vector<eng::GameObject*> loadTileTemplatesFromResources();
