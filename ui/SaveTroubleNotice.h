// Tells the player, once a run and over whatever screen is shown, that progress cannot be saved,
// naming the folder the store could not write; the game goes on under it and keeps trying to save.
// It asks the store each frame, which is a look at one string.
#pragma once
#include "engine/Object.h"
#include "engine/Ui.h"

class SaveTroubleNotice : public eng::Cloneable<SaveTroubleNotice> {
 public:
  static inline SaveTroubleNotice* Instance = nullptr;

  eng::GameObject* panel = nullptr;  // scene data: shown once, put away by Close
  eng::UiText* folder = nullptr;     // scene data: the folder, in a Latin face whatever the language

  void Close();
  bool Told() const { return told_; }

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  bool told_ = false;
};
