// How many levels each pack holds, and the guarantee that level 1 of every pack is open.
#pragma once
#include <string>

#include "engine/Object.h"

class LevelManager : public eng::Cloneable<LevelManager> {
 public:
  static inline LevelManager* Instance = nullptr;

  // Levels per pack; scene data.
  int EasyLevels = 0;
  int MediumLevels = 0;
  int HardLevels = 0;
  int ExtraLevels = 0;
  int Extra2Levels = 0;
  int Extra3Levels = 0;

  // The count for an exact, lower-case pack name; 0 for anything else.
  int LevelsOf(const std::string& difficulty) const;

 protected:
  void awake() override;
  void onDestroy() override;
};
