/*
 * Stores the choice before the slide starts, and still stores it when no SlideMaster exists to
 * change the screen.
 */
#include "ui/DifficultySelect.h"

#include "engine/Prefs.h"
#include "ui/transitions/SlideMaster.h"

void DifficultySelect::SetDifficulty(const std::string& selectedDifficulty) {
  eng::Prefs::setString("SelectedDifficulty", selectedDifficulty);
  if (SlideMaster::instance) SlideMaster::instance->SlideFromRight("level_select");
}
