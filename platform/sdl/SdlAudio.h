// A small software mixer on the SDL audio device: clips are loaded with SDL_LoadWAV and converted
// once to the device's rate as float stereo; each player resamples its clip by its pitch (linear
// interpolation), applies its volume and loops when asked. SDL2_mixer has no pitch, hence our own.
// When no audio device opens, SDL's dummy driver takes its place so players still start and end.
#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Audio.h"

namespace plat {

class SdlAudio : public AudioDevice {
 public:
  // openDevice false: no device and no audio thread; mix() is then driven by the caller (tests).
  explicit SdlAudio(bool openDevice = true);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  ClipId loadClip(const std::string& wavFile) override;
  PlayerId createPlayer() override;
  void destroyPlayer(PlayerId player) override;
  void play(PlayerId player, ClipId clip) override;
  void stop(PlayerId player) override;
  void setPitch(PlayerId player, float pitch) override;
  void setVolume(PlayerId player, float volume) override;
  void setLoop(PlayerId player, bool loop) override;
  bool isPlaying(PlayerId player) const override;

  int sampleRate() const { return rate_; }
  // Mixes frameCount stereo frames into out (interleaved, overwritten). The audio callback calls
  // it; tests call it directly on a device that has none.
  void mix(float* out, int frameCount);

 private:
  struct Clip {
    std::vector<float> samples;  // interleaved stereo at the device rate
    std::size_t frames = 0;
  };
  struct Player {
    ClipId clip = 0;
    double position = 0;  // in frames of the clip
    float pitch = 1, volume = 1;
    bool loop = false, playing = false;
  };
  static void callback(void* self, Uint8* stream, int len);
  void lock() const;
  void unlock() const;

  SDL_AudioDeviceID device_ = 0;
  bool ownsSubsystem_ = false;
  int rate_ = 48000;
  std::unordered_map<ClipId, std::shared_ptr<const Clip>> clips_;
  std::unordered_map<PlayerId, Player> players_;
  ClipId nextClip_ = 1;
  PlayerId nextPlayer_ = 1;
};

}  // namespace plat
