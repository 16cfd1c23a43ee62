#include "ui/ScrollView.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Ui.h"
#include "engine/UiFocus.h"
#include "engine/World.h"

namespace {
// The lowest screen row a list may rest on: above a phone's home bar, which keeps the last row
// from being tapped (the rows still pass under it while scrolling).
float restingBottom() { return std::max(0.0f, eng::Screen::safeInsets().bottom); }
}  // namespace

float ScrollView::maxOffset() const {
  auto* view = gameObject().getComponent<eng::UiRect>();
  auto* list = content ? content->getComponent<eng::UiRect>() : nullptr;
  if (!view || !list) return 0;
  // The viewport hangs from its top edge and may reach past the screen: what shows is the part
  // between that edge and the screen's bottom, or the home bar's top where a phone has one.
  const auto rect = view->screenRect();
  const float viewHeight = std::min(rect.h, rect.y + rect.h - restingBottom()) / eng::Canvas::scaleFactor();
  return std::max(0.0f, list->size.y + topInset + padding - viewHeight);
}

void ScrollView::scrollTo(float canvasUnits) {
  offset_ = std::clamp(canvasUnits, 0.0f, maxOffset());
  if (content) {
    auto p = content->localPosition();
    content->setLocalPosition({p.x, offset_ - topInset, p.z});
  }
}

void ScrollView::followFocus(const eng::UiRect& view) {
  eng::UiButton* focused = eng::UiFocus::focused();
  if (focused == followed_.get()) return;
  followed_ = focused;
  if (!focused || !content) return;
  bool inList = false;
  for (const eng::GameObject* o = &focused->gameObject(); o && !inList; o = o->parent()) inList = o == content;
  const bool leftList = followedInList_ && !inList;
  followedInList_ = inList;
  // Out of the list to the screen's own buttons (Tab coming round to the top, or up past the
  // first row): the list goes back to its top, so the next step into it starts at the first row.
  if (leftList) scrollTo(0);
  auto* rect = focused->gameObject().getComponent<eng::UiRect>();
  if (!inList || !rect) return;
  const plat::RectF r = rect->screenRect();
  const plat::RectF v = view.screenRect();
  const float shownBottom = std::max(v.y, restingBottom()), shownTop = v.y + v.h;
  const float beyond = 1.5f * r.h;  // room for the neighbouring row
  const float unit = eng::Canvas::scaleFactor();
  if (r.y - beyond < shownBottom)
    scrollTo(offset_ + (shownBottom - (r.y - beyond)) / unit);
  else if (r.y + r.h + beyond > shownTop)
    scrollTo(offset_ - (r.y + r.h + beyond - shownTop) / unit);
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
  if (!dragging_) followFocus(*view);
  // Keeps the list in range when the window is resized.
  if (!dragging_) scrollTo(offset_);
}
