// One catalogue entry's flags read from its JSON object, for every reader of the catalogue: the
// rules' flag table and the engine's tile templates must agree on what a tile is.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include "core/rules/PathRules.h"

// A flag that is missing or not a boolean keeps the default of a new tile; anything but an object
// gives a default tile.
TileFlags tileFlagsFromJson(const nlohmann::json& entry);
