// Under the earned stars: the moves taken against the level's target (its proven optimum) and the
// best result stored for the level, so a player sees why this win paid what it paid and what is
// left to earn. Filled each time the win screen opens, after the win was stored.
#pragma once
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

class GameManager;
namespace eng {
class UiImage;
class UiText;
}  // namespace eng

class WinSummary : public eng::Cloneable<WinSummary> {
 public:
  GameManager* game = nullptr;  // the scene's board controller
  eng::UiText* moves = nullptr;
  eng::UiText* target = nullptr;
  eng::UiImage* best[3] = {};
  eng::SpriteAsset fullStar;
  eng::Color metTargetColour = eng::Color::white();  // the moves' colour when the target was met

  // What the summary shows; -1 before it was filled.
  int shownMoves = -1, shownTarget = -1, shownBest = -1;

 protected:
  void onEnable() override;
};
