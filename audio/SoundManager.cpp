// The sound manager's rules. Effects are silent while sound is off; the pitch rules are not gated,
// so a boost made with sound off is still heard at its raised pitch once sound comes back on.
#include "audio/SoundManager.h"

#include "core/model/Constants.h"
#include "engine/Prefs.h"
#include "engine/Time.h"

void SoundManager::awake() {
  if (Instance && Instance != this) {
    // A reloaded scene brought a second manager: gone before its scene starts, so its players
    // never sound and the music is never doubled.
    eng::destroyImmediate(&gameObject());
    return;
  }
  Instance = this;
  gameObject().dontDestroyOnLoad();
}

void SoundManager::start() {
  soundOn = eng::Prefs::getInt(Constants::SoundPrefSettings, 1) == 1;
  SoundUpdate();
  if (soundOn && musique && backgroundMusic) backgroundMusic->play();
  OnSoundTrigger.add(this, &SoundManager::UpdateMusic);
  if (backgroundMusic) backgroundMusic->setVolume(musicVolume);
  if (starSound) starInitialPitch = starSound->pitch;
  for (eng::AudioSource* p : {rollingBall, starSound, winSound, bubbleSpawn, acceleroSound})
    if (p) RegisterCancellableSound(p);
}

// The manager lives until the run ends; this removal only matters when the world itself is torn
// down (tests, shutdown), where a listener left on the class-wide event would outlive its object.
void SoundManager::update() {
  if (!rollingBall) return;
  const bool still = eng::Time::timeScale() == 0;
  if (still == rollingHushed_) return;
  rollingHushed_ = still;
  if (still) rollingVolume_ = rollingBall->volume;
  rollingBall->setVolume(still ? 0 : rollingVolume_);
}

void SoundManager::onDestroy() {
  OnSoundTrigger.remove(this, &SoundManager::UpdateMusic);
  if (Instance == this) Instance = nullptr;
}

void SoundManager::SoundOn(bool value) {
  soundOn = value;
  SoundUpdate();
}

void SoundManager::SoundTrigger() {
  soundOn = !soundOn;
  SoundUpdate();
}

void SoundManager::SoundUpdate() {
  eng::Prefs::setInt(Constants::SoundPrefSettings, soundOn ? 1 : 0);
  eng::Prefs::save();
  if (OnSoundTrigger.listenerCount() > 0) OnSoundTrigger();
}

void SoundManager::UpdateMusic() {
  if (!backgroundMusic) return;
  if (soundOn && musique) {
    backgroundMusic->play();
  } else {
    backgroundMusic->stop();
  }
}

void SoundManager::PlayButtonClick() {
  if (!soundOn) return;
  if (buttonClick) buttonClick->play();
  resetPitches();
}

void SoundManager::resetPitches() {
  if (starSound) starSound->setPitch(starInitialPitch);
}

void SoundManager::PlayMoveSound() {
  if (!soundOn || !moveSound) return;
  moveSound->stop();
  moveSound->play();
}

void SoundManager::StartRollingBall() {
  if (!soundOn || !rollingBall) return;
  rollingBall->setPitch(1);
  rollingBall->play();
}

void SoundManager::StopRollingBall() {
  if (!soundOn || !rollingBall) return;
  rollingBall->stop();
  rollingBall->setPitch(1);
}

void SoundManager::BoostBallSound() {
  if (rollingBall) rollingBall->setPitch(rollpitch);
}

void SoundManager::WinSound() {
  if (soundOn && winSound) winSound->play();
}

void SoundManager::StarSound() {
  if (!soundOn || !starSound) return;
  starSound->play();
  starSound->setPitch(starSound->pitch + pitchStep);
}

void SoundManager::BubbleSound() {
  if (!soundOn || !bubbleSpawn) return;
  bubbleSpawn->stop();
  bubbleSpawn->play();
}

void SoundManager::PlayAccelero() {
  if (!soundOn || !acceleroSound) return;
  acceleroSound->stop();
  acceleroSound->play();
}

void SoundManager::BallSoundMode(int mode) {
  // While boosted the ball keeps its raised pitch whatever the scene asks.
  if (!rollingBall || rollingBall->pitch == rollpitch) return;
  if (mode == 2) {
    rollingBall->setPitch(0.5f);
  } else if (mode == 1) {
    rollingBall->setPitch(1);
  }
}

void SoundManager::RegisterCancellableSound(eng::AudioSource* player) { cancellableAudioList.emplace_back(player); }

void SoundManager::StopCancellableSound() {
  for (auto it = cancellableAudioList.rbegin(); it != cancellableAudioList.rend(); ++it)
    if (eng::AudioSource* p = it->get()) p->stop();
}
