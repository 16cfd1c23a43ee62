// Audio sources over platform players. A source made on an inactive object gets its player the
// first time it plays.
#include "engine/Audio.h"

#include "engine/World.h"

namespace eng {

namespace {
// Mirrors a component's settings onto a platform player: sync() creates the player if there is
// none and sends only values that differ from those last sent, and play() runs it before starting
// the clip. The device is looked up on every call, and without one the calls only store values.
plat::AudioDevice* device() { return World::exists() ? World::current().platform().audio : nullptr; }
}  // namespace

// player_ and the sent values keep their defaults, so two sources never share a player that
// onDestroy() would destroy twice.
AudioSource::AudioSource(const AudioSource& o)
    : Cloneable<AudioSource>(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      playOnAwake(o.playOnAwake) {}

void AudioSource::sync() {
  auto* d = device();
  if (!d) return;
  if (!player_) {
    player_ = d->createPlayer();
    sentVolume_ = sentPitch_ = -1;
    // Matches neither 0 nor 1, so even a false loop reaches the new player.
    sentLoop_ = -1;
  }
  if (!player_) return;
  if (sentVolume_ != volume) d->setVolume(player_, sentVolume_ = volume);
  if (sentPitch_ != pitch) d->setPitch(player_, sentPitch_ = pitch);
  if (sentLoop_ != (loop ? 1 : 0)) {
    sentLoop_ = loop ? 1 : 0;
    d->setLoop(player_, loop);
  }
}

void AudioSource::awake() {
  sync();
  if (playOnAwake && clip) play();
}

void AudioSource::play() {
  auto* d = device();
  if (!d || !clip) return;
  sync();
  if (player_) d->play(player_, clip);
}

void AudioSource::stop() {
  if (auto* d = device(); d && player_) d->stop(player_);
}

bool AudioSource::isPlaying() const {
  auto* d = device();
  return d && player_ && d->isPlaying(player_);
}

// Before a player exists the value is only stored; the sync() that creates one sends it.
void AudioSource::setPitch(float p) {
  pitch = p;
  if (player_) sync();
}

void AudioSource::setVolume(float v) {
  volume = v;
  if (player_) sync();
}

void AudioSource::setLoop(bool l) {
  loop = l;
  if (player_) sync();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
  if (auto* d = device(); d && player_) {
    d->stop(player_);
    d->destroyPlayer(player_);
  }
  // With the id cleared, a later sync() creates a fresh player instead of using the destroyed one.
  player_ = 0;
}

}  // namespace eng
