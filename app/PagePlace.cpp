// The level and pack are the menus' own choice (the preferences the puzzle scene reads), so a
// restart opens the scene with them set as they were, stored or not yet.
#include "app/PagePlace.h"

#include "core/model/LevelChoice.h"
#include "core/model/ProgressKeys.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "ui/KeyPressHandler.h"
#include "engine/transitions/SlideMaster.h"

namespace {

// The value a restart's --pref option sets: "key=value".
std::string prefArgument(const char* key, const std::string& value) {
  std::string argument = key;
  argument += '=';
  argument += value;
  return argument;
}

}  // namespace

std::optional<PagePlace> pagePlace(eng::World& world) {
  if (SlideMaster::slideInProgress) return std::nullopt;
  PagePlace place;
  if (KeyPressHandler* keys = eng::findObjectOfType<KeyPressHandler>())
    place.backPresses = static_cast<int>(keys->pressesBeforeLeaving());
  std::string scene = world.activeSceneName();
  // An editor's level on trial lives in this run only; the editor it came from does not.
  if (scene == "main" && LevelChoice::selected().isTestPlay()) scene = "editor";
  if (scene == "startup" || scene == "start" || scene.empty()) return std::nullopt;
  place.restartArguments = {"--start-scene", scene};
  if (scene == "level_select" || scene == "main")
    place.restartArguments.insert(place.restartArguments.end(),
                                  {"--pref", prefArgument(progress::kSelectedPackKey, LevelChoice::selectedPack())});
  if (scene == "main")
    place.restartArguments.insert(
        place.restartArguments.end(),
        {"--pref", prefArgument(progress::kSelectedLevelKey, std::to_string(LevelChoice::selectedNumber()))});
  return place;
}
