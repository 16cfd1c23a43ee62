// The pack buttons: remember the chosen pack for the level grid and the puzzle, then go forward.
// Every pack is open to the player.
#pragma once
#include <string>

#include "engine/Object.h"

class DifficultySelect : public eng::Cloneable<DifficultySelect> {
 public:
  // Stores the pack name as the menus' chosen pack (not flushed) and slides to "level_select".
  // Pack buttons pass the lower-case name: the level count compares names exactly.
  void SetDifficulty(const std::string& selectedDifficulty);
};
