// Replays the resume button's click, so whatever that button does runs as if the player pressed it.
#pragma once
#include "engine/Object.h"
#include "engine/Ui.h"

class HintButton : public eng::Cloneable<HintButton> {
 public:
  eng::UiButton* resumebutton = nullptr;  // scene data

  void ShowAd();
};
