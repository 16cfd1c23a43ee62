// The shipped tile catalogue's flags, loaded once, and tile ids by name, for tests that lay out
// boards by hand.
#pragma once
#include <stdexcept>
#include <string>

#include "core/rules/TileCatalogueFlags.h"

namespace testcat {

inline const TileCatalogueFlags& catalogue() {
  static const TileCatalogueFlags c = [] {
    auto loaded = loadTileCatalogue(std::string(PELLWAY_SOURCE_ASSETS) + "/tiles.json");
    if (!loaded) throw std::runtime_error("tiles.json not readable");
    return *loaded;
  }();
  return c;
}

inline int id(const char* name) {
  const int i = catalogue().idOf(name);
  if (i < 0) throw std::runtime_error(std::string("no tile ") + name);
  return i;
}

// A tile name placed on cell (x, y) of a board laid out by hand.
struct Placement {
  int x;
  int y;
  const char* tile;
};

}  // namespace testcat
