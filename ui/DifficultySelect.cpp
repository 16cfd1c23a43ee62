/*
 * Stores the pack before the slide starts; without a SlideMaster the choice is kept but no slide
 * follows.
 */
#include "ui/DifficultySelect.h"

#include "core/model/LevelChoice.h"
#include "engine/Prefs.h"
#include "engine/transitions/SlideMaster.h"

void DifficultySelect::SetDifficulty(const std::string& selectedDifficulty) {
  LevelChoice::selectPack(selectedDifficulty);
  if (SlideMaster::instance) SlideMaster::instance->SlideFromRight("level_select");
}
