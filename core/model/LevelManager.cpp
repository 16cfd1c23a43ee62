// Pack sizes and the always-open first level of every pack.
#include "core/model/LevelManager.h"

#include "core/model/Constants.h"
#include "core/model/ProgressKeys.h"
#include "engine/Prefs.h"

int LevelManager::LevelsOf(const std::string& difficulty) const {
  if (difficulty == "easy") return EasyLevels;
  if (difficulty == "medium") return MediumLevels;
  if (difficulty == "hard") return HardLevels;
  if (difficulty == "extra") return ExtraLevels;
  if (difficulty == "extra2") return Extra2Levels;
  if (difficulty == "extra3") return Extra3Levels;
  return 0;
}

void LevelManager::awake() {
  if (Instance == nullptr) {
    Instance = this;
  } else if (Instance != this) {
    // Deferred, so the unlock keys below are still written as for the first manager.
    eng::destroy(&gameObject());
  }
  gameObject().dontDestroyOnLoad();
  for (const std::string& pack : Constants::Difficulty) eng::Prefs::setInt(progress::unlockKey(pack, 1), 1);
}

void LevelManager::onDestroy() {
  if (Instance == this) Instance = nullptr;
}
