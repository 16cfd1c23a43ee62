// "More levels": the levels past a pack's last one. A press makes the pack's next level off the
// main thread (from the seed index the preferences keep, so the run never repeats) and opens it;
// until that level is won, a press opens it again rather than making another;
// the win screen of such a level goes on the same way. The level select shows the button as the
// grid's last cell once the pack's last level is won.
#pragma once
#include <string>

#include "core/solver/LevelMaking.h"
#include "engine/Object.h"

class MoreLevels : public eng::Cloneable<MoreLevels> {
 public:
  eng::GameObject* spinner = nullptr;  // scene data; may be null
  // On the level select: the grid the button joins as its last cell, and the pack it goes on from.
  eng::GameObject* grid = nullptr;
  std::string pack;

  void Pressed(const std::string& fromPack);
  bool Making() const { return making_.pending(); }
  const LevelMaking& making() const { return making_; }

 protected:
  void start() override;
  void update() override;

 private:
  LevelMaking making_;
  std::string making_pack_;
  // The seed index of the first request; the one that made the level follows from it.
  int firstIndex_ = 0;
  // The number of the unsolved level being made again; 0 when a new one is made.
  int reopened_ = 0;
  float spun_ = 0;
};

// Lets a won level past a pack's end go on to the next one through the scene's MoreLevels.
void goOnPastPacksThroughMoreLevels();
