#include "ui/GoToScene.h"

#include "engine/World.h"
#include "engine/transitions/SlideMaster.h"

void GoToScene::Go(const std::string& sceneName) {
  if (SlideMaster::instance) SlideMaster::instance->SlideFromLeft(sceneName);
}

void GoToScene::OpenPP() {
  if (!privacyPolicyUrl.empty()) eng::Application::openUrl(privacyPolicyUrl);
}

void GoToScene::GOTO() { startCoroutine(waitThreeSeconds()); }

eng::Coroutine GoToScene::waitThreeSeconds() {
  // Nothing reads SceneName after the wait; loading it here would change where the scenes go.
  co_await eng::seconds(3.0);
}

void GoToScene::start() {
  if (execStart) GOTO();
}
