// The tile catalogue's names and flags read from its JSON text (assets/tiles.json), for code that
// needs the rules without the engine's templates: the solver, the generator and their tests.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/rules/PathRules.h"

struct TileCatalogueFlags {
  // Index = tile id.
  std::vector<TileFlags> flags;
  std::vector<std::string> names;

  // Id of the first entry with this exact name, or -1.
  int idOf(const std::string& name) const;
};

// Reads the array of catalogue entries; each entry's missing flags keep the Tile defaults. Returns
// nothing when the text is not a JSON array of objects.
std::optional<TileCatalogueFlags> tileCatalogueFromJson(const std::string& text);

// Reads the file at path; nothing when it cannot be read or parsed.
std::optional<TileCatalogueFlags> loadTileCatalogue(const std::string& path);
