// The run-long sound manager with its eight clip players, and the event dispatcher. Made once by
// the start-up scene; a later call (a reloaded start-up scene) leaves the existing ones alone.
#include "app/scenes/Scenes.h"
#include "audio/EventsDispatcher.h"
#include "audio/SoundManager.h"
#include "engine/Audio.h"
#include "engine/Resources.h"

namespace {

// Per-clip mix. The effects play at full level and the music well under them (its file is
// already quieter than theirs), so a click or a slide stands some 8 dB over the music that plays
// under it; the opening wave's pops stay soft. Measured on the headless recording by the sound
// mix test.
struct ClipSetting {
  const char* object;
  const char* clip;  // under assets/Sounds
  float volume;
  bool loop;
};
constexpr ClipSetting kRollingBall{"RollingBall", "Sounds/rolling_ball", 0.8f, true};
constexpr ClipSetting kButtonClick{"ButtonClick", "Sounds/click", 1.0f, false};
constexpr ClipSetting kMoveSound{"MoveSound", "Sounds/move", 1.0f, false};
constexpr ClipSetting kBackgroundMusic{"BackgroundMusic", "Sounds/music", 0.45f, true};
constexpr ClipSetting kWinSound{"WinSound", "Sounds/win", 1.0f, false};
constexpr ClipSetting kStarSound{"StarSound", "Sounds/star", 1.0f, false};
// A pop for every tile of the opening wave: kept low so the wave stays soft.
constexpr ClipSetting kBubbleSpawn{"BubbleSpawn", "Sounds/tile_pop", 0.6f, false};
constexpr ClipSetting kAcceleroSound{"AcceleroSound", "Sounds/booster", 1.0f, false};

eng::AudioSource* makePlayer(eng::GameObject* parent, const ClipSetting& s) {
  eng::GameObject* o = eng::createObject(s.object, parent);
  return o->addComponentConfigured<eng::AudioSource>([&](eng::AudioSource& a) {
    a.clip = eng::Resources::loadClip(s.clip);
    a.volume = s.volume;
    a.loop = s.loop;
  });
}

}  // namespace

void createAudioManagers() {
  if (!SoundManager::Instance) {
    eng::GameObject* root = eng::createObject("SoundManager");
    eng::AudioSource* rolling = makePlayer(root, kRollingBall);
    eng::AudioSource* click = makePlayer(root, kButtonClick);
    eng::AudioSource* move = makePlayer(root, kMoveSound);
    eng::AudioSource* music = makePlayer(root, kBackgroundMusic);
    eng::AudioSource* win = makePlayer(root, kWinSound);
    eng::AudioSource* star = makePlayer(root, kStarSound);
    eng::AudioSource* bubble = makePlayer(root, kBubbleSpawn);
    eng::AudioSource* accelero = makePlayer(root, kAcceleroSound);
    root->addComponentConfigured<SoundManager>([&](SoundManager& m) {
      m.musique = true;
      m.musicVolume = kBackgroundMusic.volume;
      m.rollingBall = rolling;
      m.buttonClick = click;
      m.moveSound = move;
      m.backgroundMusic = music;
      m.winSound = win;
      m.starSound = star;
      m.bubbleSpawn = bubble;
      m.acceleroSound = accelero;
    });
  }
  if (!EventsDispatcher::instance) {
    eng::createObject("EventsDispatcher")->addComponent<EventsDispatcher>();
  }
}
