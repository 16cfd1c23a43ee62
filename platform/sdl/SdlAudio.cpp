// The mixer runs on SDL's audio thread; every change from the game locks the device first, so the
// callback never sees a half-updated player.
#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace plat {

SdlAudio::SdlAudio(bool openDevice) {
  if (!openDevice) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    ownsSubsystem_ = true;
  } else {
    EngineLog::write(std::string("Audio: no audio subsystem: ") + SDL_GetError());
  }
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudio::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  if (ownsSubsystem_)
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0 && ownsSubsystem_) {
    // No sound card (a CI box, Xvfb): the dummy driver consumes samples in real time, so clips
    // still end when they should.
    EngineLog::write(std::string("Audio: no output device (") + SDL_GetError() + "); playing silently");
    SDL_AudioQuit();
    if (SDL_AudioInit("dummy") == 0)
      device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  }
  if (device_ != 0) {
    rate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
  }
}

SdlAudio::~SdlAudio() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::lock() const {
  if (device_ != 0) SDL_LockAudioDevice(device_);
}
void SdlAudio::unlock() const {
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

ClipId SdlAudio::loadClip(const std::string& wavFile) {
  SDL_AudioSpec wav{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(wavFile.c_str(), &wav, &data, &length)) {
    EngineLog::write("Audio: cannot load " + wavFile + ": " + SDL_GetError());
    return 0;
  }
  SDL_AudioCVT cvt{};
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 2, rate_) < 0) {
    EngineLog::write("Audio: cannot convert " + wavFile + ": " + SDL_GetError());
    SDL_FreeWAV(data);
    return 0;
  }
  std::vector<Uint8> buffer(static_cast<std::size_t>(length) * std::max(1, cvt.len_mult));
  std::copy(data, data + length, buffer.begin());
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    EngineLog::write("Audio: cannot convert " + wavFile + ": " + SDL_GetError());
    return 0;
  }
  const int outBytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
  auto clip = std::make_shared<Clip>();
  clip->frames = static_cast<std::size_t>(outBytes) / (2 * sizeof(float));
  clip->samples.resize(clip->frames * 2);
  SDL_memcpy(clip->samples.data(), buffer.data(), clip->frames * 2 * sizeof(float));
  lock();
  const ClipId id = nextClip_++;
  clips_[id] = std::move(clip);
  unlock();
  return id;
}

PlayerId SdlAudio::createPlayer() {
  lock();
  const PlayerId id = nextPlayer_++;
  players_[id] = Player{};
  unlock();
  return id;
}

void SdlAudio::destroyPlayer(PlayerId player) {
  lock();
  players_.erase(player);
  unlock();
}

void SdlAudio::play(PlayerId player, ClipId clip) {
  lock();
  if (auto it = players_.find(player); it != players_.end()) {
    it->second.clip = clip;
    it->second.position = 0;
    it->second.playing = clips_.count(clip) != 0;
  }
  unlock();
}

void SdlAudio::stop(PlayerId player) {
  lock();
  if (auto it = players_.find(player); it != players_.end()) it->second.playing = false;
  unlock();
}

void SdlAudio::setPitch(PlayerId player, float pitch) {
  lock();
  // A negative pitch would play backwards; the game never asks for it, so it holds still instead.
  if (auto it = players_.find(player); it != players_.end()) it->second.pitch = std::max(0.0f, pitch);
  unlock();
}

void SdlAudio::setVolume(PlayerId player, float volume) {
  lock();
  if (auto it = players_.find(player); it != players_.end()) it->second.volume = std::clamp(volume, 0.0f, 1.0f);
  unlock();
}

void SdlAudio::setLoop(PlayerId player, bool loop) {
  lock();
  if (auto it = players_.find(player); it != players_.end()) it->second.loop = loop;
  unlock();
}

bool SdlAudio::isPlaying(PlayerId player) const {
  lock();
  auto it = players_.find(player);
  const bool playing = it != players_.end() && it->second.playing;
  unlock();
  return playing;
}

void SdlAudio::callback(void* self, Uint8* stream, int len) {
  static_cast<SdlAudio*>(self)->mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

void SdlAudio::mix(float* out, int frameCount) {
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
    for (int i = 0; i < frameCount && p.playing; ++i) {
      const auto i0 = static_cast<std::size_t>(p.position);
      const double frac = p.position - static_cast<double>(i0);
      // The frame after the last is the first again when looping, silence otherwise.
      const std::size_t i1 = i0 + 1 < clip.frames ? i0 + 1 : (p.loop ? 0 : i0);
      for (int ch = 0; ch < 2; ++ch) {
        const float a = clip.samples[i0 * 2 + ch];
        const float b = clip.samples[i1 * 2 + ch];
        out[i * 2 + ch] += static_cast<float>(a + (b - a) * frac) * p.volume;
      }
      p.position += p.pitch;
      if (p.position >= frames) {
        if (p.loop) p.position = std::fmod(p.position, frames);
        else p.playing = false;
      }
    }
  }
  for (int i = 0; i < frameCount * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace plat
