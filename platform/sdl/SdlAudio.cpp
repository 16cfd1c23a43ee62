// The mixer runs on SDL's audio thread; every change from the game takes the same lock, so the
// callback never sees a half-updated player. Locks are only ever taken in one order: SDL's device
// lock first (the callback runs under it), then ours. Nothing that holds ours calls into SDL's
// audio functions, which take the device lock.
#include "platform/sdl/SdlAudio.h"

#include <fcntl.h>
#include <glob.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/Log.h"
#include "platform/StartupTimings.h"

namespace plat {
namespace {

std::uint32_t le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

bool exists(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0;
}

// Whether this machine has anywhere to send sound: a sound server's socket or a playback device.
// Without one, every real driver fails only after a costly try (and SDL then waits for its
// device-watching thread), so the silent driver is chosen up front.
bool anySoundOutput() {
  if (std::getenv("PULSE_SERVER")) return true;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    const std::string dir = runtime;
    if (exists(dir + "/pulse/native") || exists(dir + "/pipewire-0")) return true;
  }
  if (exists("/run/pulse/native") || exists("/var/run/pulse/native")) return true;
  glob_t g{};
  const bool card = glob("/dev/snd/pcmC*D*p", 0, nullptr, &g) == 0 && g.gl_pathc > 0;
  globfree(&g);
  return card;
}

}  // namespace

SdlAudio::Clip::~Clip() {
  if (map) munmap(map, mapBytes);
}

SdlAudio::SdlAudio(Output output) {
  // A driver named by the player (SDL_AUDIODRIVER) is always tried, even a silent one.
  if (output == Output::Device && !std::getenv("SDL_AUDIODRIVER") && !anySoundOutput()) output = Output::Clock;
  byClock_ = output == Output::Clock;
  if (output == Output::Device) opener_ = std::thread([this] { open(false); });
  if (output == Output::DeviceHere) open(true);
}

namespace {
double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void SdlAudio::catchUp(Player& p) const {
  if (!byClock_) return;
  const double now = steadySeconds();
  const double seconds = now - p.clockAt;
  p.clockAt = now;
  if (!p.playing || seconds <= 0) return;
  auto clipIt = clips_.find(p.clip);
  if (clipIt == clips_.end() || clipIt->second->frames == 0) {
    p.playing = false;
    return;
  }
  const Clip& clip = *clipIt->second;
  const auto frames = static_cast<double>(clip.frames);
  p.position += seconds * clip.rate * p.pitch;
  if (p.position >= frames) {
    if (p.loop)
      p.position = std::fmod(p.position, frames);
    else
      p.playing = false;
  }
}

void SdlAudio::open(bool onCallersThread) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    EngineLog::write(std::string("Audio: no audio subsystem: ") + SDL_GetError());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudio::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0 && std::strcmp(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "", "dummy") != 0) {
    // A sound system that is there but will not play (a server gone away): the dummy driver
    // consumes samples in real time, so clips still end when they should.
    EngineLog::write(std::string("Audio: no output device (") + SDL_GetError() + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  }
  {
    std::lock_guard<std::mutex> g(lock_);
    ownsSubsystem_ = true;
    if (device == 0) return;
    device_ = device;
    rate_ = have.freq;
  }
  // Outside our lock: unpausing takes the device lock, under which the callback takes ours.
  SDL_PauseAudioDevice(device, 0);
  // A page has no thread to spare for the keeper; its device runs on.
  if (!onCallersThread) keeper_ = std::thread([this] { keep(); });
  StartupTimings::mark("audio device open (on its own thread)");
}

// SDL's audio thread wakes for every buffer, playing or paused, for as long as the device is open.
// Once the mixer has given a few buffers of silence, the keeper takes the device lock and holds
// it: the audio thread then sleeps at its next buffer, before the callback, until the keeper lets
// go at the next play(). What the sound system was last sent is silence, so stopping there clicks
// no more than the silence did, and the next sound starts at once instead of waiting its turn.
void SdlAudio::keep() {
  std::unique_lock<std::mutex> g(lock_);
  for (;;) {
    wake_.wait(g, [this] { return stopping_ || silentBuffers_ >= kSilentBuffersBeforeHold; });
    if (stopping_) return;
    g.unlock();
    SDL_LockAudioDevice(device_);
    g.lock();
    if (!stopping_ && !anyPlaying()) {
      held_ = true;
      wake_.wait(g, [this] { return stopping_ || anyPlaying(); });
      held_ = false;
    }
    silentBuffers_ = 0;
    g.unlock();
    SDL_UnlockAudioDevice(device_);
    g.lock();
  }
}

bool SdlAudio::anyPlaying() const {
  return std::any_of(players_.begin(), players_.end(), [](const auto& p) { return p.second.playing; });
}

void SdlAudio::wakeKeeper() {
  silentBuffers_ = 0;
  if (!held_) return;
  if (sleeper_) {
    held_ = false;
    sleeper_(false);
  } else {
    wake_.notify_all();
  }
}

void SdlAudio::setSleeper(std::function<void(bool asleep)> sleeper) {
  std::lock_guard<std::mutex> g(lock_);
  sleeper_ = std::move(sleeper);
}

void SdlAudio::setPulledRate(int rate) {
  std::lock_guard<std::mutex> g(lock_);
  if (rate > 0) rate_ = rate;
}

void SdlAudio::openDeviceHere() {
  {
    std::lock_guard<std::mutex> g(lock_);
    if (device_ != 0 || keeper_.joinable()) return;
  }
  open(true);
}

bool SdlAudio::held() const {
  std::lock_guard<std::mutex> g(lock_);
  return held_;
}

long long SdlAudio::buffersMixed() const {
  std::lock_guard<std::mutex> g(lock_);
  return buffersMixed_;
}

long long SdlAudio::buffersSounding() const {
  std::lock_guard<std::mutex> g(lock_);
  return buffersSounding_;
}

void SdlAudio::waitUntilOpened() {
  if (opener_.joinable()) opener_.join();
}

SdlAudio::~SdlAudio() {
  waitUntilOpened();
  if (keeper_.joinable()) {
    {
      std::lock_guard<std::mutex> g(lock_);
      stopping_ = true;
    }
    wake_.notify_all();
    keeper_.join();  // it lets go of the device lock on its way out
  }
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::sampleRate() const {
  std::lock_guard<std::mutex> g(lock_);
  return rate_;
}

std::size_t SdlAudio::heapBytes() const {
  std::lock_guard<std::mutex> g(lock_);
  std::size_t bytes = 0;
  for (const auto& [id, clip] : clips_) bytes += clip->owned.size() * sizeof(std::int16_t);
  return bytes;
}

// A little-endian 16-bit PCM file, mono or stereo, is used where it lies: the samples are read
// from the mapping as they are played. Anything else returns null and goes through conversion.
std::unique_ptr<SdlAudio::Clip> SdlAudio::mapWav(const std::string& file) {
  if (SDL_BYTEORDER != SDL_LIL_ENDIAN) return nullptr;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  void* map = MAP_FAILED;
  if (fstat(fd, &st) == 0 && st.st_size >= 44)
    map = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (map == MAP_FAILED) return nullptr;
  auto clip = std::make_unique<Clip>();
  clip->map = map;
  clip->mapBytes = static_cast<std::size_t>(st.st_size);
  const auto* bytes = static_cast<const unsigned char*>(map);
  const std::size_t size = clip->mapBytes;
  if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) return nullptr;
  bool formatOk = false;
  for (std::size_t at = 12; at + 8 <= size;) {
    const std::size_t length = le32(bytes + at + 4);
    const unsigned char* body = bytes + at + 8;
    if (std::memcmp(bytes + at, "fmt ", 4) == 0 && length >= 16 && at + 8 + 16 <= size) {
      const int tag = le16(body), channels = le16(body + 2), bits = le16(body + 14);
      clip->rate = static_cast<int>(le32(body + 4));
      clip->channels = channels;
      formatOk = tag == 1 && bits == 16 && (channels == 1 || channels == 2) && clip->rate > 0;
    } else if (std::memcmp(bytes + at, "data", 4) == 0) {
      if (!formatOk) return nullptr;
      // A data chunk that claims more than the file holds is cut to what is there.
      const std::size_t available = std::min(length, size - (at + 8));
      clip->samples = reinterpret_cast<const std::int16_t*>(body);
      clip->frames = available / (2 * static_cast<std::size_t>(clip->channels));
      // Samples must be 2-byte aligned to be read in place; chunks start on even offsets, so
      // only a malformed file lands here.
      if (reinterpret_cast<std::uintptr_t>(body) % alignof(std::int16_t) != 0) return nullptr;
      return clip;
    }
    at += 8 + length + (length & 1);  // chunks are padded to even sizes
  }
  return nullptr;
}

// Any other WAV that SDL reads: converted once to 16 bits, keeping its rate and up to two channels.
std::unique_ptr<SdlAudio::Clip> SdlAudio::convertWav(const std::string& file) {
  SDL_AudioSpec wav{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.c_str(), &wav, &data, &length)) {
    EngineLog::write("Audio: cannot load " + file + ": " + SDL_GetError());
    return nullptr;
  }
  const int channels = wav.channels >= 2 ? 2 : 1;
  SDL_AudioCVT cvt{};
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, static_cast<Uint8>(channels),
                        wav.freq) < 0) {
    EngineLog::write("Audio: cannot convert " + file + ": " + SDL_GetError());
    SDL_FreeWAV(data);
    return nullptr;
  }
  std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
  std::copy(data, data + length, buffer.begin());
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    EngineLog::write("Audio: cannot convert " + file + ": " + SDL_GetError());
    return nullptr;
  }
  const auto outBytes = static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : static_cast<int>(length));
  auto clip = std::make_unique<Clip>();
  clip->channels = channels;
  clip->rate = wav.freq;
  clip->frames = outBytes / (sizeof(std::int16_t) * static_cast<std::size_t>(channels));
  clip->owned.resize(clip->frames * static_cast<std::size_t>(channels));
  SDL_memcpy(clip->owned.data(), buffer.data(), clip->owned.size() * sizeof(std::int16_t));
  clip->samples = clip->owned.data();
  return clip;
}

namespace {

long long fileBytes(const std::string& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

}  // namespace

ClipId SdlAudio::loadClip(const std::string& wavFile) {
  const long long bytes = fileBytes(wavFile);
  std::unique_ptr<Clip> clip = mapWav(wavFile);
  if (!clip) clip = convertWav(wavFile);
  if (!clip) return 0;
  clip->file = wavFile;
  clip->fileBytes = bytes;
  std::lock_guard<std::mutex> g(lock_);
  const ClipId id = nextClip_++;
  clips_[id] = std::move(clip);
  return id;
}

void SdlAudio::reloadChangedClips() {
  std::vector<std::pair<ClipId, std::string>> changed;
  {
    std::lock_guard<std::mutex> g(lock_);
    for (const auto& [id, clip] : clips_)
      if (!clip->file.empty() && fileBytes(clip->file) != clip->fileBytes) changed.emplace_back(id, clip->file);
  }
  for (const auto& [id, file] : changed) {
    const long long bytes = fileBytes(file);
    std::unique_ptr<Clip> clip = mapWav(file);
    if (!clip) clip = convertWav(file);
    if (!clip) continue;
    clip->file = file;
    clip->fileBytes = bytes;
    std::lock_guard<std::mutex> g(lock_);
    clips_[id] = std::move(clip);
    for (auto& [pid, p] : players_)
      if (p.clip == id) p.position = 0;
  }
}

PlayerId SdlAudio::createPlayer() {
  std::lock_guard<std::mutex> g(lock_);
  const PlayerId id = nextPlayer_++;
  players_[id] = Player{};
  return id;
}

void SdlAudio::destroyPlayer(PlayerId player) {
  std::lock_guard<std::mutex> g(lock_);
  players_.erase(player);
}

void SdlAudio::play(PlayerId player, ClipId clip) {
  std::lock_guard<std::mutex> g(lock_);
  if (auto it = players_.find(player); it != players_.end()) {
    it->second.clip = clip;
    it->second.position = 0;
    it->second.playing = clips_.count(clip) != 0;
    it->second.clockAt = byClock_ ? steadySeconds() : 0;
    if (it->second.playing) wakeKeeper();
  }
}

void SdlAudio::stop(PlayerId player) {
  std::lock_guard<std::mutex> g(lock_);
  if (auto it = players_.find(player); it != players_.end()) it->second.playing = false;
}

void SdlAudio::setPitch(PlayerId player, float pitch) {
  std::lock_guard<std::mutex> g(lock_);
  // A negative pitch would play backwards; the game never asks for it, so it holds still instead.
  if (auto it = players_.find(player); it != players_.end()) {
    catchUp(it->second);  // the time so far ran at the old pitch
    it->second.pitch = std::max(0.0f, pitch);
  }
}

void SdlAudio::setVolume(PlayerId player, float volume) {
  std::lock_guard<std::mutex> g(lock_);
  if (auto it = players_.find(player); it != players_.end()) it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

void SdlAudio::setLoop(PlayerId player, bool loop) {
  std::lock_guard<std::mutex> g(lock_);
  if (auto it = players_.find(player); it != players_.end()) {
    catchUp(it->second);
    it->second.loop = loop;
  }
}

bool SdlAudio::isPlaying(PlayerId player) const {
  std::lock_guard<std::mutex> g(lock_);
  auto it = players_.find(player);
  if (it == players_.end()) return false;
  // The clock's players live in a map the game only reads through here; moving one on is not a
  // change anyone else can see.
  catchUp(const_cast<Player&>(it->second));
  return it->second.playing;
}

void SdlAudio::callback(void* self, Uint8* stream, int len) {
  static_cast<SdlAudio*>(self)->pull(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

void SdlAudio::pull(float* out, int frameCount) {
  std::lock_guard<std::mutex> g(lock_);
  mix(out, frameCount);
  ++buffersMixed_;
  if (std::any_of(out, out + static_cast<std::size_t>(frameCount) * 2, [](float v) { return v != 0.0f; }))
    ++buffersSounding_;
  if (anyPlaying()) {
    silentBuffers_ = 0;
    return;
  }
  if (++silentBuffers_ != kSilentBuffersBeforeHold) return;
  if (!sleeper_) {
    wake_.notify_all();  // the keeper holds the device's thread
    return;
  }
  held_ = true;
  silentBuffers_ = 0;
  sleeper_(true);
}

void SdlAudio::mix(float* out, int frameCount) {
  constexpr float kScale = 1.0f / 32768.0f;
  std::fill(out, out + static_cast<std::size_t>(frameCount) * 2, 0.0f);
  for (auto& [id, p] : players_) {
    if (!p.playing) continue;
    auto clipIt = clips_.find(p.clip);
    if (clipIt == clips_.end() || clipIt->second->frames == 0) {
      p.playing = false;
      continue;
    }
    const Clip& clip = *clipIt->second;
    const auto frames = static_cast<double>(clip.frames);
    const double step = static_cast<double>(p.pitch) * clip.rate / rate_;
    const std::size_t right = clip.channels == 2 ? 1 : 0;  // a mono clip plays on both channels
    const std::size_t stride = static_cast<std::size_t>(clip.channels);
    for (int i = 0; i < frameCount && p.playing; ++i) {
      const auto i0 = static_cast<std::size_t>(p.position);
      const auto frac = static_cast<float>(p.position - static_cast<double>(i0));
      // The frame after the last is the first again when looping, silence otherwise.
      const std::size_t i1 = i0 + 1 < clip.frames ? i0 + 1 : (p.loop ? 0 : i0);
      for (std::size_t ch = 0; ch < 2; ++ch) {
        const std::size_t c = ch == 0 ? 0 : right;
        const float a = clip.samples[i0 * stride + c] * kScale;
        const float b = clip.samples[i1 * stride + c] * kScale;
        out[i * 2 + static_cast<int>(ch)] += (a + (b - a) * frac) * p.volume;
      }
      p.position += step;
      if (p.position >= frames) {
        if (p.loop)
          p.position = std::fmod(p.position, frames);
        else
          p.playing = false;
      }
    }
  }
  for (int i = 0; i < frameCount * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace plat
