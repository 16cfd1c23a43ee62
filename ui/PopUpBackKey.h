// The back key for a pop-up that outlives scenes (privacy, rating, sharing): while it is shown,
// its action sits on top of the current scene's back-key stack, so the phone's back button puts
// the pop-up away instead of acting on the screen under it. A scene loaded while it is shown gets
// the action on its own stack.
#pragma once
#include <functional>

#include "engine/Object.h"
#include "ui/KeyPressHandler.h"

class PopUpBackKey : public eng::Cloneable<PopUpBackKey> {
 public:
  std::function<void()> onBack;  // scene data

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void pushOnCurrentScene();
  void takeOff();
  void sceneLoaded(const std::string& scene, int buildIndex);
  KeyPressHandler::Action boundAction();

  eng::Ref<KeyPressHandler> handler_;
};
