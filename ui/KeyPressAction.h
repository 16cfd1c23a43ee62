// Puts a screen element's back action on the scene's KeyPressHandler while the element is shown
// and takes it off when the element is hidden.
#pragma once
#include <functional>
#include <vector>

#include "engine/Object.h"
#include "ui/KeyPressHandler.h"

class KeyPressAction : public eng::Cloneable<KeyPressAction> {
 public:
  // The handler whose stack this element uses (scene data).
  eng::Ref<KeyPressHandler> handler;
  // What the element does on the back key (scene data).
  std::vector<std::function<void()>> onBack;
  // Set on the element whose back leaves the game (scene data; see KeyPressHandler::Action).
  bool leavesGame = false;

  // Runs every onBack callback.
  void OnBack();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  KeyPressHandler::Action boundAction();
};
