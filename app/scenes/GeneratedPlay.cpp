/*
 * Turns and pulses the waiting ring, and opens a finished level by storing it and saving it as the
 * selection.
 */
#include "app/scenes/GeneratedPlay.h"

#include <cmath>

#include "core/model/GeneratedLevels.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "ui/transitions/SlideMaster.h"

void breathe(eng::GameObject* ring, float& clock) {
  eng::World::current().keepAwake();
  if (!ring) return;
  const float dt = eng::Time::unscaledDeltaTime();
  clock += dt;
  ring->rotateZ(-360 * dt);
  // Swings between 0.7 and 1.0 of full size, about once a second (2π / 6).
  const float breath = 0.85f + 0.15f * std::sin(clock * 6.0f);
  ring->setLocalScale({breath, breath, 1});
}

void playGenerated(const std::string& pack, int number, LevelData level) {
  // Stored before the scene loads, since "main" looks it up by this pack and number.
  generated::put(pack, number, std::move(level));
  eng::Prefs::setString("SelectedDifficulty", pack);
  eng::Prefs::setInt("SelectedLevel", number);
  if (SlideMaster::instance) {
    SlideMaster::instance->SlideFromRight("main");
  } else {
    eng::SceneManager::loadScene("main");
  }
}
