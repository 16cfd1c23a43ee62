// What a player has done in a pack, read from the stored progress keys: for the pack cards and for
// the level select's "play this next" mark.
#pragma once
#include <string>

struct PackProgress {
  int levels = 0;  // levels in the pack
  int won = 0;     // levels won at least once
  int stars = 0;   // best stars summed over the levels, 3 per level at most
};

PackProgress readPackProgress(const std::string& pack, int levels);

// The level to play next: the lowest open level not won yet; 0 when every open level is won.
int nextLevelToPlay(const std::string& pack, int levels);
