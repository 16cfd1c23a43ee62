// Vertical drag and mouse-wheel scrolling for a list taller than its viewport (the level grid of a
// big pack).
// The content hangs from the viewport's top edge; dragging moves it between its top and its
// bottom row, which comes to rest above a phone's home bar. Nothing clips: the screen's header is
// drawn over the list.
#pragma once
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ui.h"

class ScrollView : public eng::Cloneable<ScrollView> {
 public:
  eng::GameObject* content = nullptr;  // a child with a UiRect anchored at the top
  float topInset = 0;                  // canvas units between the viewport's top and the first row
  float padding = 40;                  // canvas units left free below the last row
  float wheelStep = 150;               // canvas units per notch of the mouse wheel
  // Canvas units scrolled from the top (0 = first row at the top).
  float offset() const { return offset_; }
  void scrollTo(float canvasUnits);

 protected:
  void update() override;

 private:
  float maxOffset() const;
  // Scrolls so the keyboard's newly focused button, when it is in the list, shows with the row
  // beyond it: the next arrow then has a row on screen to go to.
  void followFocus(const eng::UiRect& view);
  eng::Ref<eng::UiButton> followed_;
  bool followedInList_ = false;
  bool dragging_ = false;
  float dragStartPointerY_ = 0;  // pixels
  float dragStartOffset_ = 0;    // canvas units
  float offset_ = 0;
};
