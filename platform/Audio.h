// Audio clip players: the engine's sound sources. Pitch resamples (a pitch of 2 plays an octave
// higher and twice as fast); volume is linear gain 0..1.
#pragma once
#include <string>
#include <vector>

#include "platform/Types.h"

namespace plat {

// One call the game made on an audio device that records them (the headless backend's).
struct AudioCall {
  enum class Op { Load, Create, Destroy, Play, Stop, Pitch, Volume, Loop } op;
  PlayerId player = 0;
  ClipId clip = 0;
  float value = 0;       // pitch, volume, or loop (0/1)
  std::string clipFile;  // for Load and Play: the clip's file name without folder
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual ClipId loadClip(const std::string& wavFile) = 0;  // 0 on failure
  virtual PlayerId createPlayer() = 0;
  virtual void destroyPlayer(PlayerId player) = 0;
  virtual void play(PlayerId player, ClipId clip) = 0;  // from the start
  virtual void stop(PlayerId player) = 0;
  virtual void setPitch(PlayerId player, float pitch) = 0;
  virtual void setVolume(PlayerId player, float volume) = 0;
  virtual void setLoop(PlayerId player, bool loop) = 0;
  virtual bool isPlaying(PlayerId player) const = 0;
  // Clips whose file has changed since they were loaded are read again under the same id. The
  // page writes a short silence for each sound it has not fetched yet and the real file once it
  // arrives: a looping player already playing (the music) then starts it from the top, and a
  // one-shot that played the silence is simply over.
  virtual void reloadChangedClips() {}
};

}  // namespace plat
