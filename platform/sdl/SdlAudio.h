// A small software mixer on the SDL audio device. Clips stay as the 16-bit samples of their WAV
// file, at the file's own rate: a plain 16-bit file is mapped, not read, so a clip costs memory
// only for the pages that have been played; other formats are converted once to 16 bits. Each
// player steps through its clip by its pitch times the clip's rate over the device's (linear
// interpolation), applies its volume and loops when asked. SDL2_mixer has no pitch, hence our own.
// The device is opened on a thread of its own, so a slow or missing sound system never holds up
// the first picture; until it is open, players keep their state and simply are not heard. A
// machine with nowhere to send sound gets no device and no audio thread at all: players then run
// on the clock alone, so clips still end when they would have, and a still screen costs nothing.
// With a device, its thread is held asleep whenever nothing plays (see keep()), so a still screen
// costs nothing there either. A host without threads to spare (a page) is told instead when its
// output may sleep and when it must wake (setSleeper), and may pull the mix into an output of its
// own (Output::Pulled: a page's audio worklet) in place of SDL's device.
#pragma once
#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/Audio.h"

namespace plat {

class SdlAudio : public AudioDevice {
 public:
  // The rate the game's sounds are made at and the device is asked for, so nothing is resampled
  // on the common path.
  static constexpr int kMixRate = 44100;

  enum class Output {
    Device,      // the sound system's device, or the clock when the machine has no sound output
    Clock,       // no device: players advance with the steady clock
    Manual,      // no device and no clock: mix() is driven by the caller (tests)
    DeviceHere,  // the device, opened on the caller's thread (a page has no threads to spare)
    Pulled,      // no device: the host pulls the mix with pull() into an output of its own
  };
  explicit SdlAudio(Output output = Output::Device);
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
  void reloadChangedClips() override;

  int sampleRate() const;
  // Waits until the opening thread is done (tests, and the destructor).
  void waitUntilOpened();
  // Bytes of sample memory the clips hold on the heap (a mapped file counts nothing here).
  std::size_t heapBytes() const;
  // The device's thread is held asleep, nothing playing; and the buffers the device has had mixed.
  bool held() const;
  long long buffersMixed() const;
  // Buffers mixed that held any sound.
  long long buffersSounding() const;
  // Mixes frameCount stereo frames into out (interleaved, overwritten). The audio callback calls
  // it; tests call it directly on a device that has none.
  void mix(float* out, int frameCount);
  // One buffer for an output: mix() under the lock, counted towards sleeping (the audio callback,
  // and a host's own output).
  void pull(float* out, int frameCount);

  // For an output with no keeper thread (DeviceHere, Pulled): called with true once the mixer has
  // given kSilentBuffersBeforeHold buffers of silence, and with false at the next play(), so the
  // host stops its output while nothing plays and starts it again. An output that runs on while
  // asleep is told again after as many silent buffers. Called under the mixer's lock: it must not
  // call back into the mixer.
  void setSleeper(std::function<void(bool asleep)> sleeper);
  // Output::Pulled: the rate the host's output plays at (frames a second).
  void setPulledRate(int rate);
  // Output::Pulled: the host's own output could not start; SDL's device takes over on this thread.
  void openDeviceHere();

 private:
  struct Clip {
    const std::int16_t* samples = nullptr;  // interleaved when stereo
    std::size_t frames = 0;
    int channels = 1;
    int rate = kMixRate;
    std::vector<std::int16_t> owned;  // converted samples, when the file could not be mapped as is
    void* map = nullptr;
    std::size_t mapBytes = 0;
    std::string file;  // where it was read from, and that file's size then
    long long fileBytes = -1;
    Clip() = default;
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;
    ~Clip();
  };
  struct Player {
    ClipId clip = 0;
    double position = 0;  // in frames of the clip
    float pitch = 1, volume = 1;
    bool loop = false, playing = false;
    double clockAt = 0;  // Output::Clock: steady-clock seconds up to which position is counted
  };
  static void callback(void* self, Uint8* stream, int len);
  static std::unique_ptr<Clip> mapWav(const std::string& file);
  static std::unique_ptr<Clip> convertWav(const std::string& file);
  void open(bool onCallersThread);
  // The keeper thread: holds the device's thread asleep while nothing plays.
  void keep();
  // Under lock_: whether any player plays; a play() lets a held device go.
  bool anyPlaying() const;
  void wakeKeeper();
  // Output::Clock: moves a player on to now, ending or wrapping its clip as playing would.
  void catchUp(Player& p) const;

  // Buffers of silence (about 23 ms each) before the device's thread is held: a screen's next
  // click usually comes sooner, and holding and letting go for every one is work for nothing.
  static constexpr int kSilentBuffersBeforeHold = 8;

  mutable std::mutex lock_;  // the game's calls against the audio thread's mix
  std::thread opener_;
  std::thread keeper_;
  std::condition_variable wake_;  // the keeper's: silence enough to hold, a sound, the end
  bool held_ = false, stopping_ = false;
  int silentBuffers_ = 0;
  long long buffersMixed_ = 0, buffersSounding_ = 0;
  std::function<void(bool)> sleeper_;
  SDL_AudioDeviceID device_ = 0;
  bool ownsSubsystem_ = false;
  bool byClock_ = false;
  int rate_ = kMixRate;
  std::unordered_map<ClipId, std::shared_ptr<const Clip>> clips_;
  std::unordered_map<PlayerId, Player> players_;
  ClipId nextClip_ = 1;
  PlayerId nextPlayer_ = 1;
};

}  // namespace plat
