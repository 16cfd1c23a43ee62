// One ad being loaded or held, as a network's SDK would keep it: a load takes a while of real
// time, then either holds a card or fails and says why.
#pragma once
#include <string>

#include "ads/house/HouseAdCard.h"

class HouseAdSlot {
 public:
  enum class State { Empty, Loading, Ready };

  State state() const { return state_; }
  bool ready() const { return state_ == State::Ready; }
  bool loading() const { return state_ == State::Loading; }
  const HouseAdFill& fill() const { return fill_; }

  // Starts a load of the given length unless one runs or an ad is held; false then.
  bool Begin(float seconds);
  // Real seconds pass; true in the step the load ends (ready() tells how).
  bool Step(float realSeconds);
  void Fill(HouseAdFill fill);
  void Fail(std::string reason);
  // The held ad was shown.
  void Spend();
  const std::string& failure() const { return failure_; }

 private:
  State state_ = State::Empty;
  float secondsLeft_ = 0;
  HouseAdFill fill_;
  std::string failure_;
};
