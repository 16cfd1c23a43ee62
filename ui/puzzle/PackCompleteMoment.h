// The last level of a pack: the win screen's title gives way to a "pack complete" banner that
// pops in with a burst of sparks.
#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"

class PackCompleteMoment : public eng::Cloneable<PackCompleteMoment> {
 public:
  eng::GameObject* banner = nullptr;  // hidden until the pack is finished
  eng::GameObject* title = nullptr;   // the win screen's usual title, hidden then
  std::vector<eng::GameObject*> sparks;
  bool shown() const { return shown_; }

 protected:
  void start() override;
  void onDisable() override;
  void update() override;

 private:
  void Show(int, const std::string&);
  bool shown_ = false;
  float elapsed_ = 0;
};
