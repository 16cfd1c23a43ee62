/*
 * Builds the waiting screen from the saved level choice, then gives ChosenLevelWait the ring, the
 * making details and the pack and number.
 */
#include "app/scenes/LevelMakingScreen.h"

#include "core/model/LevelChoice.h"
#include "app/scenes/MenuKit.h"
#include "core/model/GeneratedLevels.h"
#include "engine/Resources.h"
#include "ui/making/ChosenLevelWait.h"

void buildLevelMakingScreen(const ChosenLevelMaking& chosen) {
  KeyPressHandler* handler = menu::makeBackKeyHandler();
  eng::GameObject* screen = menu::makeScreen("MakingLevel");
  const std::string pack = LevelChoice::selectedPack();
  // Only the daily pack gets its own title; a level of another pack is headed "more_levels".
  menu::makeLabel(screen, "Title", pack == generated::kDailyPack ? "pack_daily" : "more_levels", menu::kCentre,
                  {0, 330, 0}, {900, 160}, {.fontSize = 80, .color = menu::kCream});
  eng::GameObject* ring = menu::makeImage(screen, "Making", eng::Resources::loadSprite("Sprites/fx_ring"),
                                          menu::kCentre, {0, -40, 0}, {300, 300});
  menu::makeBackButton(screen, handler, "level_packs");
  // The lambda refers to this function's locals, so it must run before the function returns.
  screen->addComponentConfigured<ChosenLevelWait>([&](ChosenLevelWait& w) {
    w.spinner = ring;
    w.chosen = chosen;
    w.pack = pack;
    w.number = LevelChoice::selectedNumber();
  });
}
