// The build list: scene names and indices as the rest of the game refers to them.
#include "app/scenes/Scenes.h"
#include "engine/World.h"
#include "platform/StartupTimings.h"

namespace {
// Both accessors below share this one string, which stays empty until an override is set. Being a
// function-local static, it is built on first use, so a caller can set it at any point of
// start-up.
std::string& overrideSlot() {
  static std::string name;
  return name;
}
}  // namespace

void setStartSceneOverride(const std::string& sceneName) { overrideSlot() = sceneName; }
const std::string& startSceneOverride() { return overrideSlot(); }

// The ui group has no mark of its own, so its time is counted together with the services'.
void createRunManagers() {
  createCoreManagers();
  plat::StartupTimings::mark("core managers (tile catalogue, levels)");
  createLocalizationManagers();
  plat::StartupTimings::mark("language manager");
  createAudioManagers();
  plat::StartupTimings::mark("sound manager");
  createUiManagers();
  createServiceManagers();
  plat::StartupTimings::mark("ui and service managers");
}

// Only names, indices and builder functions are handed over; no scene is built here.
void registerAllScenes(eng::World& world) {
  world.registerScene("startup", 0, buildStartupScene);
  world.registerScene("start", 1, buildStartScreen);
  world.registerScene("main_menu", 2, buildMainMenuScene);
  world.registerScene("level_packs", 3, buildLevelPacksScene);
  world.registerScene("level_select", 4, buildLevelSelectScene);
  world.registerScene("main", 5, buildMainScene);
  world.registerScene("editor", 6, buildEditorScene);
}
