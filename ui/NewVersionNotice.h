// A small band over every screen once a newer build of the game has arrived whole (a page's next
// version): its button restarts into it now, back on the same screen; left alone or put away, the
// next start takes the new version by itself, so the band asks once per run and never insists.
#pragma once
#include "engine/Object.h"

class NewVersionNotice : public eng::Cloneable<NewVersionNotice> {
 public:
  eng::GameObject* band = nullptr;  // scene data: hidden until a version waits

  void Restart();  // bound to the band's restart button
  void Later();    // bound to its close button and the back key while it shows

 protected:
  void update() override;

 private:
  bool answered_ = false;
};
