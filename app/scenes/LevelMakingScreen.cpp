#include "app/scenes/LevelMakingScreen.h"

#include "core/model/LevelChoice.h"
#include "app/scenes/MenuKit.h"
#include "core/model/CoreManager.h"
#include "core/model/GeneratedLevels.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "core/model/StoredRanges.h"

void ChosenLevelWait::start() {
  if (!chosen.pack || !CoreManager::Instance ||
      !making_.start(*chosen.pack, {chosen.request}, CoreManager::Instance->CatalogueFlags()))
    eng::SceneManager::loadScene("level_packs");
}

void ChosenLevelWait::update() {
  if (!making_.pending()) return;
  auto made = takeWhileBreathing(making_, spinner, spun_);
  if (!made) return;
  if (!*made) {
    eng::SceneManager::loadScene("level_packs");
    return;
  }
  generated::put(pack, number, std::move((*made)->level));
  eng::SceneManager::loadScene("main");
}

void buildLevelMakingScreen(const ChosenLevelMaking& chosen) {
  KeyPressHandler* handler = menu::makeBackKeyHandler();
  eng::GameObject* screen = menu::makeScreen("MakingLevel");
  const std::string pack = LevelChoice::selectedPack();
  menu::makeLabel(screen, "Title", pack == generated::kDailyPack ? "pack_daily" : "more_levels", menu::kCentre, {0, 330, 0},
                  {900, 160}, {.fontSize = 80, .color = menu::kCream});
  eng::GameObject* ring =
      menu::makeImage(screen, "Making", eng::Resources::loadSprite("Sprites/fx_ring"), menu::kCentre, {0, -40, 0}, {300, 300});
  menu::makeBackButton(screen, handler, "level_packs");
  screen->addComponentConfigured<ChosenLevelWait>([&](ChosenLevelWait& w) {
    w.spinner = ring;
    w.chosen = chosen;
    w.pack = pack;
    w.number = LevelChoice::selectedNumber();
  });
}
