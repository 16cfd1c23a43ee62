// Watches the ball on its last tile and answers once per level: the finish glows, a ring runs out,
// sparks fly, and the arrival sound plays (when sound is on). A fast-forwarded ball that skips
// the tile in one frame still gets it, at the finish event.
#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "platform/Types.h"

class GameManager;
namespace eng {
class AudioSource;
class SpriteRenderer;
class UiRect;
}  // namespace eng

class ArrivalEffect : public eng::Cloneable<ArrivalEffect> {
 public:
  GameManager* game = nullptr;  // the scene's board controller
  plat::ClipId clip = 0;
  eng::UiRect* bottomBar = nullptr;  // sparks go out before they reach it
  bool played() const { return played_; }

 protected:
  void start() override;
  void onDisable() override;
  void lateUpdate() override;

 private:
  struct Spark {
    eng::SpriteRenderer* sprite;
    eng::Vec3 velocity;
  };

  void Arrive();
  void Animate();

  eng::AudioSource* sound_ = nullptr;
  bool played_ = false;
  float elapsed_ = 0;
  eng::Vec3 at_{};
  eng::SpriteRenderer* glow_ = nullptr;
  eng::SpriteRenderer* flash_ = nullptr;
  eng::SpriteRenderer* ring_ = nullptr;
  std::vector<Spark> sparks_;
};
