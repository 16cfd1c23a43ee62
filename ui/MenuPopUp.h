// The puzzle's back key: opens the pause menu, then ignores the key until 0.8 s of game time have
// passed (which, since pausing stops game time, only runs after the game was resumed). It is the
// bottom entry of the scene's back-key stack rather than a reader of the key of its own, so a
// press that a pop-up above it answers (the hint offer, a card) never also opens the pause menu.
#pragma once
#include "engine/Object.h"
#include "ui/KeyPressHandler.h"

class MenuPopUp : public eng::Cloneable<MenuPopUp> {
 public:
  bool available = true;
  // The stack it answers from (scene data).
  eng::Ref<KeyPressHandler> handler;

  void MakeAvailable();
  // The back action: pauses unless the board is already held or the key was just used.
  void Open();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  KeyPressHandler::Action boundAction();
};
