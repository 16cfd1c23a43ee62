// Back buttons: slide in from the left to the scene bound in the scene data. Also opens the
// privacy-policy page.
#pragma once
#include <string>

#include "engine/Coroutine.h"
#include "engine/Object.h"

class GoToScene : public eng::Cloneable<GoToScene> {
 public:
  std::string SceneName = "main_menu";
  // Runs the same 3-second wait as GOTO when the scene starts (scene data).
  bool execStart = false;
  // Address of the privacy-policy document (a setting, not the consent pop-up's page). Empty: the
  // button stays inert.
  std::string privacyPolicyUrl;

  // Slides from the left to sceneName.
  void Go(const std::string& sceneName);
  // Opens the privacy-policy page through the platform.
  void OpenPP();
  // A 3-second wait after which nothing follows; kept for the scenes that bind it.
  void GOTO();

 protected:
  void start() override;

 private:
  eng::Coroutine waitThreeSeconds();
};
