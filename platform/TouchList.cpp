/*
 * Keeps the fingers on the screen between frames: down, move and up edit the list as events come
 * in, and report hands out a snapshot, then drops the lifted fingers and clears the began flags of
 * the rest.
 */
#include <algorithm>

#include "platform/Input.h"

namespace plat {

void TouchList::down(long long id, float x, float y) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [id](const TouchPoint& t) { return t.id == id; });
  if (it != fingers_.end()) {
    // A finger id reused before its lift was reported starts over as a new touch.
    *it = TouchPoint{id, x, y, true, false};
    return;
  }
  fingers_.push_back(TouchPoint{id, x, y, true, false});
}

void TouchList::move(long long id, float x, float y) {
  for (TouchPoint& t : fingers_)
    if (t.id == id && !t.ended) {
      t.x = x;
      t.y = y;
    }
}

void TouchList::up(long long id, float x, float y) {
  for (TouchPoint& t : fingers_)
    if (t.id == id) {
      t.x = x;
      t.y = y;
      t.ended = true;
    }
}

void TouchList::up(long long id) {
  for (TouchPoint& t : fingers_)
    if (t.id == id) t.ended = true;
}

void TouchList::report(std::vector<TouchPoint>& out) {
  // Copied before the clean-up, so a finger that came and went between two reports still appears
  // once, with began and ended both set.
  out = fingers_;
  std::erase_if(fingers_, [](const TouchPoint& t) { return t.ended; });
  for (TouchPoint& t : fingers_) t.began = false;
}

}  // namespace plat
