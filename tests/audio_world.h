// A headless world with the game's own audio managers (the start-up scene's scene data, real clips)
// and a 40-level "easy" pack, plus readers of the recording audio device.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/Scenes.h"
#include "audio/SoundManager.h"
#include "core/model/LevelManager.h"
#include "engine/Audio.h"
#include "engine/World.h"
#include "platform/FilePreferences.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessBackend.h"

class AudioWorld {
 public:
  // beforeLoad runs once the world exists (to seed preferences); inScene runs inside the scene
  // builder after the managers are made and before any of them starts.
  explicit AudioWorld(const std::function<void()>& beforeLoad = {}, const std::function<void()>& inScene = {}) {
    plat::EngineLog::setEcho(false);
    char pattern[] = "/tmp/pellway-audio-XXXXXX";
    dir_ = ::mkdtemp(pattern) ? pattern : "/tmp";
    plat::BackendConfig config;
    config.userDir = dir_;
    config.dataDir = PELLWAY_SOURCE_ASSETS;
    backend_ = plat::makeHeadlessBackend(config);
    world_ = std::make_unique<eng::World>(backend_->platform());
    if (beforeLoad) beforeLoad();
    world_->registerScene("audio", 0, [inScene] {
      eng::createObject("LevelManager")->addComponentConfigured<LevelManager>([](LevelManager& m) {
        m.EasyLevels = 40;
      });
      createAudioManagers();
      if (inScene) inScene();
    });
    world_->loadSceneNow("audio");
    world_->runFrame();  // every start()
  }
  ~AudioWorld() {
    world_.reset();
    backend_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  AudioWorld(const AudioWorld&) = delete;
  AudioWorld& operator=(const AudioWorld&) = delete;

  eng::World& world() { return *world_; }
  plat::HeadlessBackend& device() { return *backend_; }
  SoundManager& sound() { return *SoundManager::Instance; }
  // The preferences as a fresh load from disk sees them: what the last flush wrote.
  plat::FilePreferences onDisk() const { return plat::FilePreferences(dir_); }

  bool playing(const eng::AudioSource* s) const { return backend_->isPlaying(s->player()); }
  float pitch(const eng::AudioSource* s) const { return backend_->pitchOf(s->player()); }
  int count(const eng::AudioSource* s, plat::AudioCall::Op op) const {
    int n = 0;
    for (const auto& c : backend_->audioCalls())
      if (c.op == op && c.player == s->player()) ++n;
    return n;
  }
  int plays(const eng::AudioSource* s) const { return count(s, plat::AudioCall::Op::Play); }
  // The device pitch of each play of this player, in order.
  std::vector<float> playPitches(const eng::AudioSource* s) const {
    std::vector<float> out;
    float current = 1;
    for (const auto& c : backend_->audioCalls()) {
      if (c.player != s->player()) continue;
      if (c.op == plat::AudioCall::Op::Pitch) current = c.value;
      if (c.op == plat::AudioCall::Op::Play) out.push_back(current);
    }
    return out;
  }
  // Every play of any player, in order, as the clip file names.
  std::vector<std::string> playedClips() const {
    std::vector<std::string> out;
    for (const auto& c : backend_->audioCalls())
      if (c.op == plat::AudioCall::Op::Play) out.push_back(c.clipFile);
    return out;
  }

 private:
  std::string dir_;
  std::unique_ptr<plat::HeadlessBackend> backend_;
  std::unique_ptr<eng::World> world_;
};
