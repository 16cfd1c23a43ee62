#include "ui/puzzle/ArrivalEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "engine/Audio.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "ui/puzzle/BoardReach.h"

namespace {

// The arrival starts as the ball rolls into the finish tile, a few frames before the tiles leave,
// and plays on over the first part of the flight. A glow swells and fades, a ring runs out past
// the tile, sparks fly and fall.
constexpr float kArrivalSeconds = 0.8f;
constexpr float kGlowSize = 1.5f, kGlowGrowth = 0.9f;
constexpr float kFlashSize = 1.0f, kFlashSeconds = 0.3f;
constexpr float kRingSize = 0.7f, kRingGrowth = 2.2f;
constexpr int kSparkCount = 14;
constexpr float kSparkSize = 0.44f;
constexpr float kSparkSpeed = 3.2f;    // cells per second at launch
constexpr float kSparkGravity = 6.0f;  // cells per second squared
constexpr float kArrivalVolume = 1.0f;
// Drawn over every tile, even the swollen ones of the flight (whose orders grow with the board).
constexpr int kOrderArrival = 1000;
constexpr eng::Color kArrivalGlow = eng::Color::hex(0xFFC857);
constexpr eng::Color kArrivalFlash = eng::Color::hex(0xFFFFFF);
constexpr eng::Color kArrivalRing = eng::Color::hex(0xFFF4D6);
constexpr eng::Color kArrivalSpark = eng::Color::hex(0xFFF6D8);

eng::SpriteRenderer* effectSprite(const std::string& name, const std::string& spriteName, eng::Vec3 at, float size,
                                  eng::Color color) {
  eng::GameObject* o = eng::createObject(name);
  o->setWorldPosition(at);
  return o->addComponentConfigured<eng::SpriteRenderer>([&](eng::SpriteRenderer& r) {
    r.sprite = eng::Resources::loadSprite("Sprites/" + spriteName);
    r.size = {size, size};
    r.sortingOrder = kOrderArrival;
    r.color = color;
  });
}

}  // namespace

void ArrivalEffect::start() {
  GameManager::OnBallFinish.add(this, &ArrivalEffect::Arrive);
  sound_ = gameObject().addComponentConfigured<eng::AudioSource>([&](eng::AudioSource& a) {
    a.clip = clip;
    a.volume = kArrivalVolume;
  });
}

void ArrivalEffect::onDisable() { GameManager::OnBallFinish.remove(this, &ArrivalEffect::Arrive); }

void ArrivalEffect::lateUpdate() {
  if (!played_ && game && game->ballRun.ballAnim && game->ballObject) {
    if (eng::GameObject* finish = finishTileOf(*game)) {
      const eng::Vec3 b = game->ballObject->worldPosition(), f = finish->worldPosition();
      if (std::abs(b.x - f.x) < 0.5f && std::abs(b.y - f.y) < 0.5f) Arrive();
    }
  }
  if (played_) Animate();
}

void ArrivalEffect::Arrive() {
  if (played_) return;
  eng::GameObject* finish = game ? finishTileOf(*game) : nullptr;
  if (!finish) return;
  played_ = true;
  at_ = finish->worldPosition();
  glow_ = effectSprite("ArrivalGlow", "fx_glow", at_, kGlowSize, kArrivalGlow);
  flash_ = effectSprite("ArrivalFlash", "fx_glow", at_, kFlashSize, kArrivalFlash);
  ring_ = effectSprite("ArrivalRing", "fx_ring", at_, kRingSize, kArrivalRing);
  for (int i = 0; i < kSparkCount; ++i) {
    // Evenly round, every other one faster, all thrown a little upward so they arc and fall.
    const float a = 2 * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.5f) / kSparkCount;
    const float speed = kSparkSpeed * (i % 2 == 0 ? 1.0f : 0.65f);
    sparks_.push_back({effectSprite("ArrivalSpark", "fx_spark", at_, kSparkSize, kArrivalSpark),
                       {std::cos(a) * speed, std::sin(a) * speed + 1.5f, 0}});
  }
  if (sound_ && clip && (!SoundManager::Instance || SoundManager::Instance->SoundOn())) sound_->play();
}

void ArrivalEffect::Animate() {
  if (elapsed_ >= kArrivalSeconds) return;
  const float dt = eng::Time::deltaTime();
  elapsed_ += dt;
  const float u = std::min(elapsed_ / kArrivalSeconds, 1.0f);
  const float fade = 1 - u;
  if (glow_) {
    // Swells fast, then breathes out.
    const float pulse = 1 + kGlowGrowth * std::sin(std::min(u * 2.5f, 1.0f) * std::numbers::pi_v<float> * 0.5f);
    glow_->size = {kGlowSize * pulse, kGlowSize * pulse};
    glow_->color.a = std::min(1.0f, 1.6f * fade);
  }
  if (flash_) flash_->color.a = std::max(0.0f, 1 - elapsed_ / kFlashSeconds);
  if (ring_) {
    const float grow = 1 + kRingGrowth * std::sqrt(u);
    ring_->size = {kRingSize * grow, kRingSize * grow};
    ring_->color.a = fade;
  }
  const float floor = barEdge(bottomBar, false);
  for (Spark& s : sparks_) {
    s.velocity.y -= kSparkGravity * dt;
    const eng::Vec3 p = s.sprite->gameObject().worldPosition() + s.velocity * dt;
    s.sprite->gameObject().setWorldPosition(p);
    // Sparks stay bright most of their way and go out at the end, or above the buttons.
    const float room = p.y - 0.5f * kSparkSize - floor;
    s.sprite->color.a = std::sqrt(fade) * std::clamp(room / kFlightFadeCells, 0.0f, 1.0f);
  }
  if (u >= 1) {
    for (eng::SpriteRenderer* r : {glow_, flash_, ring_})
      if (r) r->gameObject().setActive(false);
    for (Spark& s : sparks_) s.sprite->gameObject().setActive(false);
  }
}
