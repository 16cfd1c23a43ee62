// Build index 1, "start": the logo of the device's language over the backdrop, then the main
// menu after a short delay. The logo and title sit where the main menu has them, so the direct
// load into the menu only adds its buttons.
#include "app/scenes/MenuKit.h"
#include "app/scenes/Scenes.h"
#include "ui/JumpToSceneAfterDelay.h"
#include "ui/LogoChanger.h"
#include "ui/Sixtyframes.h"

namespace {
// Time to see the logo before the menu; game seconds.
constexpr float kLogoSeconds = 1.2f;
constexpr int kTargetFps = 60;
}  // namespace

void buildStartScreen() {
  auto* screen = menu::makeScreen("StartScreen");
  screen->addComponentConfigured<Sixtyframes>([](Sixtyframes& s) { s.fps = kTargetFps; });
  menu::placeLogo(screen);
  menu::makeLabel(screen, "Loading", "loading", menu::kBottom, {0, 160, 0}, {800, 80},
                  {.fontSize = 44, .color = menu::kMutedCream});
  screen->addComponentConfigured<JumpToSceneAfterDelay>([](JumpToSceneAfterDelay& j) {
    j.sceneName = "main_menu";
    j.time = kLogoSeconds;
  });
}
