// Keeps the clip player of its own object for scene bindings; plays nothing by itself (the sound
// manager owns the music).
#pragma once
#include "engine/Object.h"

namespace eng {
class AudioSource;
}

class BackgroundMusic : public eng::Cloneable<BackgroundMusic> {
 public:
  eng::AudioSource* music = nullptr;

 protected:
  void start() override;
};
