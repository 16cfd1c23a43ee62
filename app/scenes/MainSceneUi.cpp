// Placeholder until the menu layer decorates the puzzle scene.
#include "app/scenes/Scenes.h"

void decorateMainScene(const MainSceneParts&) {}
