// Audio sources: a component that owns one platform player.
#pragma once
#include "engine/Object.h"
#include "platform/Types.h"

namespace eng {

class AudioSource : public Cloneable<AudioSource> {
 public:
  plat::ClipId clip = 0;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;

  // From the start, with the current volume, pitch and loop (the player is told only what changed).
  void play();
  void stop();
  bool isPlaying() const;
  void setPitch(float p);
  void setVolume(float v);
  void setLoop(bool l);
  plat::PlayerId player() const { return player_; }

  AudioSource() = default;
  AudioSource(const AudioSource& o);  // a copy gets its own player
  AudioSource& operator=(const AudioSource&) = delete;

 protected:
  void awake() override;
  void onDisable() override;  // an inactive source falls silent
  void onDestroy() override;

 private:
  void sync();
  plat::PlayerId player_ = 0;
  float sentVolume_ = -1, sentPitch_ = -1;
  int sentLoop_ = -1;
};

}  // namespace eng
