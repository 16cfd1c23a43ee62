// The one sound manager of the run: eight clip players (seven effects and the music), the stored
// on/off setting and the pitch rules that make the effects follow the game. Survives every scene.
#pragma once
#include <vector>

#include "engine/Audio.h"
#include "engine/Event.h"
#include "engine/Object.h"

class SoundManager : public eng::Cloneable<SoundManager> {
 public:
  // Raised after every change of the sound setting (and at the manager's scene start).
  static inline eng::Event<> OnSoundTrigger;
  // The live manager; a later duplicate destroys its own object before its scene starts.
  static inline SoundManager* Instance = nullptr;

  float rollpitch = 1.5f;  // rolling-ball pitch while the ball is boosted
  bool soundOn = true;     // read from the store when the scene starts
  bool musique = false;    // scene data: whether this manager plays music at all

  // Clip players (scene data), usually on the manager's own child objects.
  eng::AudioSource* rollingBall = nullptr;
  eng::AudioSource* buttonClick = nullptr;
  eng::AudioSource* moveSound = nullptr;
  eng::AudioSource* backgroundMusic = nullptr;
  eng::AudioSource* winSound = nullptr;
  eng::AudioSource* starSound = nullptr;
  eng::AudioSource* bubbleSpawn = nullptr;
  eng::AudioSource* acceleroSound = nullptr;

  float starInitialPitch = 1;  // the star sound's pitch when the scene started
  float pitchStep = 0.1f;      // added to the star pitch after each star
  float musicVolume = 0.7f;    // linear gain given to the music player at scene start
  // Effects that leaving a level stops, last pushed stopped first. Weak: a player registered from
  // a scene that has since gone is skipped rather than touched.
  std::vector<eng::Ref<eng::AudioSource>> cancellableAudioList;

  bool SoundOn() const { return soundOn; }
  void SoundOn(bool value);

  void SoundTrigger();
  void SoundUpdate();
  void PlayButtonClick();
  void resetPitches();
  void PlayMoveSound();
  void StartRollingBall();
  void StopRollingBall();
  void BoostBallSound();
  void WinSound();
  void StarSound();
  void BubbleSound();
  void PlayAccelero();
  void BallSoundMode(int mode);
  void RegisterCancellableSound(eng::AudioSource* player);
  void StopCancellableSound();

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  // While the game stands still (the pause menu stops game time) the rolling loop is hushed, not
  // stopped, so it goes on at the same pitch when the ball does.
  bool rollingHushed_ = false;
  float rollingVolume_ = 1;

  // The manager's own listener of OnSoundTrigger: music exactly when sound is on and musique set.
  void UpdateMusic();
};
