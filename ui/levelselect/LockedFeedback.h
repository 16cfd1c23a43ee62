// On every level button. Only a locked one answers the tap: its face shakes, a low knock plays
// (when sound is on) and a "locked" tag shows under it for a moment.
#pragma once
#include "engine/Object.h"

namespace eng {
class AudioSource;
}

class LockedFeedback : public eng::Cloneable<LockedFeedback> {
 public:
  // The scene's one knock, shared by every copy of the template; may be null.
  eng::AudioSource* sound = nullptr;
  // How long the "locked" tag stays up after a tap, in seconds of real time.
  static constexpr float kTagSeconds = 2.0f;  // long enough to read what opens the level

  bool answering() const { return elapsed_ < kTagSeconds; }

 protected:
  void start() override;
  void update() override;

 private:
  void Tapped();
  eng::GameObject* level_ = nullptr;
  eng::GameObject* tag_ = nullptr;
  float elapsed_ = kTagSeconds;
};
