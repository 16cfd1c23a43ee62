// Tells when the pointer comes over the rect of its own object and when it leaves it (a mouse
// that hovers, or a finger held down on a touch screen), for widgets that light up under it.
#pragma once
#include "engine/Event.h"
#include "engine/Object.h"

class PointerOverTrigger : public eng::Cloneable<PointerOverTrigger> {
 public:
  eng::Event<> onEnter;
  eng::Event<> onExit;

  bool over() const { return over_; }

 protected:
  void update() override;
  // Hidden with the pointer still over it: the leave is announced, so nothing stays lit.
  void onDisable() override;

 private:
  bool over_ = false;
};
