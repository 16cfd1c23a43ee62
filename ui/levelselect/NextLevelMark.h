// On the level grid's viewport: once the grid is laid out, rings the next level to play and scrolls
// it to the middle of what shows (as far as the list goes). Every level won: nothing is marked.
#pragma once
#include "engine/Coroutine.h"
#include "engine/Object.h"

class NextLevelMark : public eng::Cloneable<NextLevelMark> {
 public:
  eng::GameObject* grid = nullptr;  // the grid of level buttons, each named with its number
  int marked() const { return marked_; }

 protected:
  void lateUpdate() override;

 private:
  eng::Coroutine Breathe();
  void scrollTo(eng::GameObject& button);

  bool done_ = false;
  int marked_ = 0;
  eng::GameObject* ring_ = nullptr;
};
