// Where the player is, in the terms a page keeps in the browser's history: how many presses of
// the back key the game answers before one would leave it (one history entry each), and the
// command line that opens the same screen again after a reload.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace eng {
class World;
}

struct PagePlace {
  int backPresses = 0;
  std::vector<std::string> restartArguments;
  bool operator==(const PagePlace&) const = default;
};

// Nothing while a scene slide runs (the screens on both sides are half there, and a page that
// followed each half would add and take back history entries for nothing), nor on the screens a
// start passes on its way (start-up, the logo), which would tell a reload to forget its place.
std::optional<PagePlace> pagePlace(eng::World& world);
