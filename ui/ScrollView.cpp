#include "ui/ScrollView.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Ui.h"

float ScrollView::maxOffset() const {
  auto* view = gameObject().getComponent<eng::UiRect>();
  auto* list = content ? content->getComponent<eng::UiRect>() : nullptr;
  if (!view || !list) return 0;
  // The viewport hangs from its top edge and may reach past the screen: what shows is the part
  // between that edge and the screen's bottom.
  const auto rect = view->screenRect();
  const float viewHeight = std::min(rect.h, rect.y + rect.h) / eng::Canvas::scaleFactor();
  return std::max(0.0f, list->size.y + topInset + padding - viewHeight);
}

void ScrollView::scrollTo(float canvasUnits) {
  offset_ = std::clamp(canvasUnits, 0.0f, maxOffset());
  if (content) {
    auto p = content->localPosition();
    content->setLocalPosition({p.x, offset_ - topInset, p.z});
  }
}

void ScrollView::update() {
  auto* view = gameObject().getComponent<eng::UiRect>();
  if (!view) return;
  const eng::Vec3 pointer = eng::Input::mousePosition();
  if (eng::Input::getMouseButtonDown(0) && view->containsScreenPoint(pointer)) {
    dragging_ = true;
    dragStartPointerY_ = pointer.y;
    dragStartOffset_ = offset_;
  }
  if (dragging_ && eng::Input::getMouseButton(0))
    scrollTo(dragStartOffset_ + (pointer.y - dragStartPointerY_) / eng::Canvas::scaleFactor());
  if (!eng::Input::getMouseButton(0)) dragging_ = false;
  // A notch away from the player brings the rows above into view, as in every desktop list.
  if (const float notches = eng::Input::mouseWheel(); notches != 0 && !dragging_ && view->containsScreenPoint(pointer))
    scrollTo(offset_ - notches * wheelStep);
  // Keeps the list in range when the window is resized.
  if (!dragging_) scrollTo(offset_);
}
