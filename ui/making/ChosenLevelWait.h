// The puzzle scene's stand-in while the chosen level is made again after a restart: the making as
// background work like the Daily card's, the ring breathing meanwhile, and once it is made the
// puzzle scene again, now on a level the run holds (the packs when none could be made).
#pragma once
#include <string>

#include "core/solver/LevelMaking.h"
#include "engine/Object.h"
#include "ui/making/GeneratedPlay.h"

class ChosenLevelWait : public eng::Cloneable<ChosenLevelWait> {
 public:
  eng::GameObject* spinner = nullptr;  // may be null
  ChosenLevelMaking chosen;
  // The chosen level's pack name and number, as the made level is filed under them.
  std::string pack;
  int number = 0;

  const LevelMaking& making() const { return making_; }

 protected:
  void start() override;
  void update() override;

 private:
  LevelMaking making_;
  float spun_ = 0;
};
