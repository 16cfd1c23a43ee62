// The slot's states: Empty -> Loading -> Ready (or back to Empty with a reason) -> Empty when shown.
#include "ads/house/HouseAdSlot.h"

bool HouseAdSlot::Begin(float seconds) {
  if (state_ != State::Empty) return false;
  state_ = State::Loading;
  secondsLeft_ = seconds;
  failure_.clear();
  return true;
}

bool HouseAdSlot::Step(float realSeconds) {
  if (state_ != State::Loading) return false;
  secondsLeft_ -= realSeconds;
  return secondsLeft_ <= 0;
}

void HouseAdSlot::Fill(HouseAdFill fill) {
  fill_ = std::move(fill);
  state_ = State::Ready;
}

void HouseAdSlot::Fail(std::string reason) {
  failure_ = std::move(reason);
  fill_ = {};
  state_ = State::Empty;
}

void HouseAdSlot::Spend() {
  fill_ = {};
  state_ = State::Empty;
}
