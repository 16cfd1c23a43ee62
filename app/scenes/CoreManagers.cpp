// The puzzle's run-long managers, made once by the start-up scene: the tile catalogue, the pack
// sizes, the hint counter and the slide transition. Each is made only when none exists yet, so a
// second start-up (or a test that builds scenes directly) never duplicates them.
#include "app/scenes/LevelCounts.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/StartupReadAhead.h"
#include "core/HintsTracker.h"
#include "core/model/CoreManager.h"
#include "core/model/LevelManager.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "motion/TileCatalogue.h"
#include "engine/transitions/SlideMaster.h"

namespace {

// One slide across the screen: long enough to read as motion, short enough not to feel like a wait.
constexpr float kSlideTimeSeconds = 0.35f;
// The transition panel wears the backdrop's deep navy, so a slide looks like the game turning a page.
constexpr eng::Color kSlidePanelColor = eng::Color::hex(0x1B2A3A);

}  // namespace

void createCoreManagers() {
  if (CoreManager::Instance == nullptr) {
    eng::GameObject* object = eng::createObject("CoreManager");
    object->addComponentConfigured<CoreManager>([](CoreManager& c) {
      const plat::Resources* resources = eng::World::current().platform().resources;
      auto ahead = resources ? takeTileCatalogueAhead(resources->assetsRoot()) : std::nullopt;
      c.Tiles = ahead ? loadTileTemplatesFromJson(*ahead) : loadTileTemplatesFromResources();
    });
  }
  if (LevelManager::Instance == nullptr) {
    eng::GameObject* object = eng::createObject("LevelManager");
    object->addComponentConfigured<LevelManager>([](LevelManager& m) {
      m.EasyLevels = kEasyLevels;
      m.MediumLevels = kMediumLevels;
      m.HardLevels = kHardLevels;
      m.ExtraLevels = kExtraLevels;
      m.Extra2Levels = kExtra2Levels;
      m.Extra3Levels = kExtra3Levels;
    });
  }
  if (HintsTracker::instance == nullptr) eng::createObject("HintsTracker")->addComponent<HintsTracker>();
  if (SlideMaster::instance == nullptr) SlideMaster::CreateRunObject(kSlideTimeSeconds, kSlidePanelColor);
}
