/*
 * Slides in from the right to level_packs; without a SlideMaster, nothing happens.
 */
#include "ui/MainMenuScript.h"

#include "engine/transitions/SlideMaster.h"

void MainMenuScript::Play() {
  if (SlideMaster::instance) SlideMaster::instance->SlideFromRight("level_packs");
}
