// Placeholder until this scene is built: an empty scene with a camera.
#include "app/scenes/Scenes.h"

void createUiManagers() {}
