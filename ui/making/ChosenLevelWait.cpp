/*
 * Runs one background making and files its level before loading the puzzle scene, so
 * chosenLevelNeeds then finds it and answers Held.
 */
#include "ui/making/ChosenLevelWait.h"

#include "core/model/CoreManager.h"
#include "core/model/GeneratedLevels.h"
#include "engine/World.h"

void ChosenLevelWait::start() {
  if (!chosen.pack || !CoreManager::Instance ||
      !making_.start(*chosen.pack, {chosen.request}, CoreManager::Instance->CatalogueFlags()))
    eng::SceneManager::loadScene("level_packs");
}

void ChosenLevelWait::update() {
  if (!making_.pending()) return;
  auto made = takeWhileBreathing(making_, spinner, spun_);
  if (!made) return;
  // The outer optional says the making has ended, the inner one whether a level came of it.
  if (!*made) {
    eng::SceneManager::loadScene("level_packs");
    return;
  }
  generated::put(pack, number, std::move((*made)->level));
  eng::SceneManager::loadScene("main");
}
