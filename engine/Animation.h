// A small key-frame animation player. A clip animates properties of objects under the player's
// object (found by child path), linearly between keys, and calls timeline events as it passes them.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace eng {

enum class AnimProperty {
  PositionX,
  PositionY,
  ScaleX,
  ScaleY,
  ScaleUniform,
  RotationZ,
  Alpha,   // CanvasGroup, else UiImage, UiText or SpriteRenderer colour alpha
  Active,  // >= 0.5 active
  ColorR,
  ColorG,
  ColorB,  // UiImage or SpriteRenderer colour
};

struct AnimKey {
  float time = 0;  // seconds
  float value = 0;
};

struct AnimTrack {
  std::string path;  // "" = the player's object, "Child/Grandchild" below it
  AnimProperty property = AnimProperty::PositionX;
  std::vector<AnimKey> keys;  // ascending time
};

struct AnimEvent {
  float time = 0;
  std::function<void(GameObject& owner)> call;
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;
};

// Named clips; the first one plays when the player starts.
struct AnimatorController {
  std::vector<std::shared_ptr<AnimationClip>> clips;
  std::shared_ptr<AnimationClip> find(const std::string& name) const;
};

class Animator : public Cloneable<Animator> {
 public:
  std::shared_ptr<AnimatorController> controller;
  float speed = 1;
  bool unscaledTime = false;  // run on real time (for menus shown while paused)
  // 0: a new pose every frame. A small ambient animation (a button's gentle pulse) may ask for
  // fewer, so that on an otherwise still screen the window wakes only that often to draw it; its
  // clip still runs on game time, only sampled less often.
  float framesPerSecond = 0;

  void play(const std::string& clipName);  // from its start
  void stop();
  bool isPlaying() const;
  const std::string& currentClip() const;
  float clipTime() const { return time_; }
  // Advances by dt seconds (the engine calls it once per frame, after the coroutines).
  void step(float dt);
  // Real seconds until it wants its next pose, counted from real time now; 0 without a pace.
  double secondsUntilNextPose(double now) const;

 protected:
  void start() override;

 private:
  void applyPose();
  std::shared_ptr<AnimationClip> clip_;
  std::uint64_t generation_ = 0;  // bumped by play(), so an event that switches clips ends the step
  bool firstStep_ = false;
  float time_ = 0;
  bool playing_ = false;
  double lastStepAt_ = -1;  // real seconds since start at the last pose of a paced animator
  float heldDt_ = 0;        // game time of the frames a paced animator let pass without a pose
  std::string empty_;
};

}  // namespace eng
