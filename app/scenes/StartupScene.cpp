// Build index 0: makes the run-long managers once, then moves on to the start screen (or to the
// scene the run harness asked for). The move waits for the next frame so the managers have
// started, and the one-time fade is listening, when the next scene loads.
#include "app/scenes/Scenes.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace {

class StartupLoader : public eng::Cloneable<StartupLoader> {
 protected:
  void start() override {
    const std::string& target = startSceneOverride();
    if (target.empty())
      eng::SceneManager::loadScene(1);
    else
      eng::SceneManager::loadScene(target);
  }
};

}  // namespace

void buildStartupScene() {
  // Each group skips the managers that already exist, so a second start-up duplicates nothing.
  createRunManagers();
  eng::createObject("StartupLoader")->addComponent<StartupLoader>();
}
