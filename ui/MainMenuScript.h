// The main menu's play button: forward to the pack choice.
#pragma once
#include "engine/Object.h"

class MainMenuScript : public eng::Cloneable<MainMenuScript> {
 public:
  void Play();
};
