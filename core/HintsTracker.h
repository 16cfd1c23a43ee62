// The run's hint counter: a stored count of solution showings left, read and written through the
// preferences so it survives restarts. One per run, on a surviving object.
#pragma once
#include "engine/Object.h"

class HintsTracker : public eng::Cloneable<HintsTracker> {
 public:
  // Reads like an int and assigns like one; every write is saved at once, because a hint spent
  // must stay spent even if the game is killed right after.
  struct HintsCountProperty {
    static constexpr int kDefault = 3;
    operator int() const { return get(); }
    HintsCountProperty& operator=(int value) {
      set(value);
      return *this;
    }
    HintsCountProperty& operator=(const HintsCountProperty& other) {
      set(other.get());
      return *this;
    }
    static int get();
    static void set(int value);
  };

  static inline HintsTracker* instance = nullptr;
  // The preference "HintsCount" (default 3). May go below 0: showing the solution never refuses.
  static inline HintsCountProperty hintsCount{};

 protected:
  void awake() override;
  void onDestroy() override;
};
