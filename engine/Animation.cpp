// The key-frame player: linear between keys, held at the ends, events fired once as time passes
// them (an event exactly at the start fires on the first step).
#include "engine/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/Sprite.h"
#include "engine/Ui.h"
#include "engine/WorldState.h"

namespace eng {

std::shared_ptr<AnimationClip> AnimatorController::find(const std::string& name) const {
  for (auto& c : clips)
    if (c && c->name == name) return c;
  return nullptr;
}

namespace {

float sample(const std::vector<AnimKey>& keys, float t) {
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  for (std::size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].time) {
      const AnimKey& a = keys[i - 1];
      const AnimKey& b = keys[i];
      float span = b.time - a.time;
      return span <= 0 ? b.value : lerpUnclamped(a.value, b.value, (t - a.time) / span);
    }
  return keys.back().value;
}

GameObject* findPath(GameObject& root, const std::string& path) {
  GameObject* o = &root;
  std::size_t start = 0;
  while (o && start <= path.size() && !path.empty()) {
    std::size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    o = o->findChild(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return o;
}

Color* colourOf(GameObject& o) {
  if (auto* i = o.getComponent<UiImage>()) return &i->color;
  if (auto* s = o.getComponent<SpriteRenderer>()) return &s->color;
  if (auto* t = o.getComponent<UiText>()) return &t->color;
  return nullptr;
}

void apply(GameObject& o, AnimProperty p, float v) {
  Transform& t = o.transform();
  switch (p) {
    case AnimProperty::PositionX:
      t.localPosition.x = v;
      break;
    case AnimProperty::PositionY:
      t.localPosition.y = v;
      break;
    case AnimProperty::ScaleX:
      t.localScale.x = v;
      break;
    case AnimProperty::ScaleY:
      t.localScale.y = v;
      break;
    case AnimProperty::ScaleUniform:
      t.localScale = {v, v, v};
      break;
    case AnimProperty::RotationZ:
      t.localRotationZ = v;
      break;
    case AnimProperty::Active:
      o.setActive(v >= 0.5f);
      break;
    case AnimProperty::Alpha:
      if (auto* g = o.getComponent<CanvasGroup>())
        g->alpha = v;
      else if (auto* c = colourOf(o))
        c->a = v;
      break;
    case AnimProperty::ColorR:
    case AnimProperty::ColorG:
    case AnimProperty::ColorB: {
      Color* c = nullptr;
      if (auto* i = o.getComponent<UiImage>())
        c = &i->color;
      else if (auto* s = o.getComponent<SpriteRenderer>())
        c = &s->color;
      else if (auto* tx = o.getComponent<UiText>())
        c = &tx->color;
      if (!c) break;
      (p == AnimProperty::ColorR ? c->r : p == AnimProperty::ColorG ? c->g : c->b) = v;
      break;
    }
  }
}

}  // namespace

void Animator::play(const std::string& clipName) {
  auto clip = controller ? controller->find(clipName) : nullptr;
  if (!clip) return;
  clip_ = clip;
  time_ = 0;
  playing_ = true;
  lastStepAt_ = -1;
  heldDt_ = 0;
  ++generation_;
  firstStep_ = true;
  // Pose at time 0 at once, so the first drawn frame already shows the clip's start.
  if (attached()) applyPose();
}

void Animator::stop() { playing_ = false; }
bool Animator::isPlaying() const { return playing_ && clip_; }
const std::string& Animator::currentClip() const { return clip_ ? clip_->name : empty_; }

void Animator::start() {
  if (!clip_ && controller && !controller->clips.empty() && controller->clips.front())
    play(controller->clips.front()->name);
}

void Animator::applyPose() {
  if (!clip_) return;
  auto clip = clip_;  // an Active key may run game code that changes clips
  GameObject& self = gameObject();
  for (auto& track : clip->tracks) {
    if (track.keys.empty()) continue;
    GameObject* target = track.path.empty() ? &self : findPath(self, track.path);
    if (target) apply(*target, track.property, sample(track.keys, time_));
  }
}

double Animator::secondsUntilNextPose(double now) const {
  if (framesPerSecond <= 0 || lastStepAt_ < 0) return 0;
  return std::max(0.0, 1.0 / framesPerSecond - (now - lastStepAt_));
}

void Animator::step(float dt) {
  if (!isPlaying()) return;
  if (framesPerSecond > 0 && World::exists()) {
    // Frames that come early (other things move, or the window woke a hair before the pose was
    // due) leave the pose alone and hand their time to the next pose, so the picture changes only
    // at the pace asked for.
    constexpr double kEarlySlack = 0.004;
    const double now = World::current().state().unscaledTime;
    heldDt_ += dt;
    if (lastStepAt_ >= 0 && now - lastStepAt_ < 1.0 / framesPerSecond - kEarlySlack) return;
    lastStepAt_ = now;
    dt = heldDt_;
    heldDt_ = 0;
  }
  auto clip = clip_;
  std::uint64_t gen = generation_;
  float length = std::max(clip->length, 0.0f);
  float prev = time_;
  bool inclusiveStart = firstStep_;
  firstStep_ = false;
  float now = time_ + dt * speed;

  // Fires the events in (from, to] (or [from, to] on the first step); false once an event
  // switched or stopped the clip.
  auto fire = [&](float from, float to, bool inclusive) {
    for (auto& ev : clip->events) {
      bool after = inclusive ? ev.time >= from : ev.time > from;
      if (!after || ev.time > to || !ev.call) continue;
      guarded(&gameObject(), "animation event", [&] { ev.call(gameObject()); });
      if (generation_ != gen || !playing_) return false;
    }
    return true;
  };

  if (clip->loop && length > 0) {
    // A step spanning many rounds (a tiny clip, a long stall) fires each round's events a bounded
    // number of times rather than spinning.
    if (now >= length * 64) now = length + std::fmod(now, length);
    while (now >= length) {
      if (!fire(prev, length, inclusiveStart)) return;
      now -= length;
      prev = 0;
      inclusiveStart = true;  // a new round passes its time-0 events again
    }
    if (!fire(prev, now, inclusiveStart)) return;
    time_ = now;
    applyPose();
    return;
  }
  if (now >= length) now = length;
  time_ = now;
  applyPose();
  if (generation_ != gen) return;
  if (!fire(prev, now, inclusiveStart)) return;
  if (now >= length && generation_ == gen) playing_ = false;
}

}  // namespace eng
