// The click sound of an ordinary button: every button that should click carries one.
#pragma once
#include "engine/Object.h"

namespace eng {
class UiButton;
}

class ButtonSoundExtenstion : public eng::Cloneable<ButtonSoundExtenstion> {
 public:
  eng::UiButton* button = nullptr;  // scene data, or the button of this object

  ButtonSoundExtenstion() = default;
  // A copy of a button that found its own button finds the copy's own: left as it is, it would
  // click through the original, which may be gone by then.
  ButtonSoundExtenstion(const ButtonSoundExtenstion& o)
      : eng::Cloneable<ButtonSoundExtenstion>(o), button(o.foundOwn_ ? nullptr : o.button) {}

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  eng::Ref<eng::UiButton> listenedButton_;
  bool foundOwn_ = false;
};
