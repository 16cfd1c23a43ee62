// One level button: open or locked from the store, its number and earned stars, and the click that
// opens the puzzle on that level.
//
// Template shape: a root the generator names with the level number; below it the object carrying
// this component (and btn); below that, as its first child, the face image that shows lockedSprite
// when the level is closed. Parts left unset are found below this object by name ("Number",
// "LockedNumber", "Star1".."Star3"), btn on this object or its parent, since a template copy's fields still point
// into the template.
#pragma once
#include <string>

#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/Ui.h"

class LevelSelectObject : public eng::Cloneable<LevelSelectObject> {
 public:
  eng::UiButton* btn = nullptr;
  eng::SpriteAsset starSprite;
  bool debugUnlockAllLevels = false;
  eng::UiImage* star1 = nullptr;
  eng::UiImage* star2 = nullptr;
  eng::UiImage* star3 = nullptr;
  eng::SpriteAsset lockedSprite;
  eng::UiText* levelNumberText = nullptr;
  // The number a locked level still shows, quieter, under its lock (found by name, "LockedNumber";
  // may be absent): a player sees which level waits there.
  eng::UiText* lockedNumberText = nullptr;
  int starNumber = 0;
  std::string difficulty;

  // i = 1, 2, 3 gives star1, star2, star3 the earned-star sprite; any other i does nothing.
  void fillStars(int i);
  // Whether the store opened this level when the button started.
  bool isOpen() const { return levelToPlay_ != 0; }

 protected:
  void start() override;

 private:
  void findParts();
  // The open button's click: store the level and slide forward to the puzzle.
  void playLevel();
  int levelToPlay_ = 0;
};
