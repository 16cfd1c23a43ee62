/*
 * Looks up WinStars at call time; a missing holder or component is ignored.
 */
#include "audio/AnimationEvents.h"

#include "core/WinStars.h"

void AnimationEvents::TriggerStarAnimation() {
  if (!starHolder) return;
  if (auto* stars = starHolder->getComponent<WinStars>()) stars->ShowStars();
}
