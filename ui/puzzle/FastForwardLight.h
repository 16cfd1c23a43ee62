// A gold ring round the fast-forward button that breathes while the ball is hurried, and goes out
// when the ball has finished.
#pragma once
#include "engine/Object.h"

class FastForwardLight : public eng::Cloneable<FastForwardLight> {
 public:
  eng::GameObject* light = nullptr;  // the ring, a child of the button
  bool on() const { return on_; }

 protected:
  void start() override;
  void onDisable() override;
  void update() override;

 private:
  void TurnOn();
  void TurnOff();
  bool on_ = false;
  float phase_ = 0;
};
