// The queue of what waits for an ad is short (one win screen button), so a plain vector does.
#include "ads/AdBreak.h"

#include <vector>

#include "core/GameManager.h"
#include "engine/transitions/SlideMaster.h"

namespace {
std::vector<std::function<void()>>& waiting() {
  static std::vector<std::function<void()>> list;
  return list;
}
}  // namespace

bool AdBreak::SceneIsQuiet() {
  if (SlideMaster::slideInProgress) return false;
  if (const GameManager* gm = GameManager::instance)
    if (gm->slide.tileAnim || gm->slide.movetileDelay || gm->ballRun.ballAnim || gm->levelEndAnim || gm->levelBeginAnim)
      return false;
  return true;
}

void AdBreak::Begin() { ++depth_; }

void AdBreak::End() {
  if (depth_ > 0) --depth_;
  if (depth_ > 0) return;
  auto run = std::move(waiting());
  waiting().clear();
  for (auto& f : run)
    if (f) f();
}

void AdBreak::AfterAd(std::function<void()> then) {
  if (!Showing()) {
    if (then) then();
    return;
  }
  waiting().push_back(std::move(then));
}

void AdBreak::Reset() {
  depth_ = 0;
  waiting().clear();
}
