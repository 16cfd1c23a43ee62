// The pack screen's "Daily" card: today's stars and the run of days solved, and a press that makes
// today's puzzle off the main thread (a ring breathes on the card meanwhile) and opens it once made.
#pragma once
#include "core/solver/LevelMaking.h"
#include "engine/Object.h"

class DailyCard : public eng::Cloneable<DailyCard> {
 public:
  eng::GameObject* spinner = nullptr;  // scene data; may be null

  // Bound to the card.
  void Pressed();
  bool Making() const { return making_.pending(); }
  const LevelMaking& making() const { return making_; }

 protected:
  void update() override;

 private:
  LevelMaking making_;
  long long day_ = 0;
  float spun_ = 0;
};
