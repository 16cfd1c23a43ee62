#include "ui/LevelSelectGenerator.h"

#include <string>

#include "core/model/LevelChoice.h"
#include "core/model/LevelManager.h"
#include "engine/Prefs.h"

int LevelSelectGenerator::LevelChoice(const std::string& selectedDiff) const {
  return LevelManager::Instance ? LevelManager::Instance->LevelsOf(selectedDiff) : 0;
}

void LevelSelectGenerator::start() {
  // The stored name goes to the lookup unchanged; pack buttons store it in lower case.
  levelNum = LevelChoice(::LevelChoice::selectedPack());
  if (!levelTemplate) return;
  for (int i = 1; i <= levelNum; ++i) {
    auxGO = eng::instantiate(*levelTemplate, &gameObject());
    auxGO->setName(std::to_string(i));
    auxGO->setActive(true);
  }
}
