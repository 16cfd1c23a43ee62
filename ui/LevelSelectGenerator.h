// Builds the level grid of the chosen pack: one copy of the button template per level, named by
// its number. The grid's layout belongs to the parent object, not to this code.
#pragma once
#include <string>

#include "engine/Object.h"

class LevelSelectGenerator : public eng::Cloneable<LevelSelectGenerator> {
 public:
  eng::GameObject* levelTemplate = nullptr;  // scene data
  int levelNum = 0;                          // buttons built
  eng::GameObject* auxGO = nullptr;          // the button made last

  // Level count of the pack; 0 for a name the level manager does not know.
  int LevelChoice(const std::string& selectedDiff) const;

 protected:
  void start() override;
};
