// The puzzle's back key: opens the pause menu, then ignores the key until 0.8 s of game time have
// passed (which, since pausing stops game time, only runs after the game was resumed).
#pragma once
#include "engine/Object.h"

class MenuPopUp : public eng::Cloneable<MenuPopUp> {
 public:
  bool available = true;

  void MakeAvailable();

 protected:
  void update() override;
};
