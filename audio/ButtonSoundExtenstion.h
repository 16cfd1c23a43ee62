// The click sound of an ordinary button: every button that should click carries one.
#pragma once
#include "engine/Object.h"

namespace eng {
class UiButton;
}

class ButtonSoundExtenstion : public eng::Cloneable<ButtonSoundExtenstion> {
 public:
  eng::UiButton* button = nullptr;  // scene data, or the button of this object

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  eng::Ref<eng::UiButton> listenedButton_;
};
