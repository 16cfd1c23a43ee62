// The caption under the sound toggle: "sound_on" or "sound_off" from the string table, following
// the setting whichever sound button changed it.
#pragma once
#include "engine/Object.h"

class SoundLabel : public eng::Cloneable<SoundLabel> {
 public:
  // Points the label's translated text at the key of the current state and refreshes it.
  void Refresh();

 protected:
  void onEnable() override;
  void onDisable() override;
};
