// The sound on/off toggle: flips the stored setting on click and shows its state.
#pragma once
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace eng {
class UiButton;
}

class SoundButton : public eng::Cloneable<SoundButton> {
 public:
  eng::UiButton* button = nullptr;  // the button of this object, taken when the scene starts
  eng::SpriteAsset onSprite;        // scene data
  eng::SpriteAsset offSprite;       // scene data

  // The button's image shows onSprite while sound is on, offSprite while it is off.
  void UpdateSprite();

 protected:
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  eng::Ref<eng::UiButton> listenedButton_;  // where the click listener sits, for its removal
};
