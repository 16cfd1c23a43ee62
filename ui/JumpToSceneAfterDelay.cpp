/*
 * Schedules one load at start; sceneName is read when the delay ends.
 */
#include "ui/JumpToSceneAfterDelay.h"

#include "engine/World.h"

void JumpToSceneAfterDelay::Jump() { eng::SceneManager::loadScene(sceneName); }

void JumpToSceneAfterDelay::start() {
  invoke([this] { Jump(); }, time);
}
