#include "app/scenes/LevelSelectFeedback.h"

#include <string>

#include "app/scenes/MenuKit.h"
#include "engine/Audio.h"
#include "engine/Resources.h"
#include "engine/Ui.h"
#include "ui/levelselect/LockedFeedback.h"
#include "ui/levelselect/NextLevelMark.h"

namespace {
constexpr eng::Vec2 kTagSize{176, 232};  // the level cell's own size
constexpr float kLockedVolume = 1.0f;
constexpr const char* kLockedSoundObject = "LockedSound";
}  // namespace

void addLockedFeedback(eng::GameObject* levelTemplate) {
  eng::GameObject* s = eng::findObject(kLockedSoundObject);
  if (!s) {
    s = eng::createObject(kLockedSoundObject);
    s->addComponentConfigured<eng::AudioSource>([](eng::AudioSource& a) {
      a.clip = eng::Resources::loadClip("Sounds/locked");
      a.volume = kLockedVolume;
    });
  }
  // The tag covers the tapped cell itself, face and star row, and says what opens the level. It
  // stays inside its own cell: the cells after it in the grid are drawn later and would cover
  // anything that reached into theirs.
  eng::GameObject* tag = menu::makeRect(levelTemplate, "LockedTag", menu::kCentre, {0, 0, 0}, kTagSize);
  tag->addComponentConfigured<eng::UiImage>([](eng::UiImage& i) {
    i.color = eng::Color::hex(0x182634, 0.92f);
    i.raycastTarget = false;
  });
  menu::makeLabel(tag, "Label_locked", "locked", menu::kTop, {0, -36, 0}, {kTagSize.x - 12, 48},
                  {.fontSize = 32, .color = menu::kCream});
  menu::makeLabel(tag, "Label_locked_why", "locked_why", menu::kBottom, {0, 80, 0}, {kTagSize.x - 16, 140},
                  {.fontSize = 28, .color = menu::kMutedCream, .wrap = true});
  tag->setActive(false);
  // Every copy of the template shares the scene's one knock.
  levelTemplate->addComponentConfigured<LockedFeedback>(
      [&](LockedFeedback& f) { f.sound = s->getComponent<eng::AudioSource>(); });
}

void addNextLevelMark(eng::GameObject* viewport, eng::GameObject* grid) {
  viewport->addComponentConfigured<NextLevelMark>([&](NextLevelMark& m) { m.grid = grid; });
}
