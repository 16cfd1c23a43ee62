// While the booster lesson's hand plays, every booster on the board wears a breathing amber ring,
// so the lesson points at the piece it is about as well as at the slide it shows.
#pragma once
#include <vector>

#include "engine/Object.h"

class GameManager;
namespace eng {
class SpriteRenderer;
}

class BoosterLessonMark : public eng::Cloneable<BoosterLessonMark> {
 public:
  GameManager* game = nullptr;        // the scene's board controller
  eng::GameObject* lesson = nullptr;  // the lesson's hand; inactive once the lesson is over

 protected:
  void lateUpdate() override;

 private:
  void Place();
  bool placed_ = false;
  float phase_ = 0;
  std::vector<eng::SpriteRenderer*> rings_;
};
