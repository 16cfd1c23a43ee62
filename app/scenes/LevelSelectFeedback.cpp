#include "app/scenes/LevelSelectFeedback.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "core/model/LevelChoice.h"
#include "app/scenes/MenuKit.h"
#include "audio/SoundManager.h"
#include "core/model/LevelManager.h"
#include "core/model/PackProgress.h"
#include "engine/Audio.h"
#include "engine/Coroutine.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "engine/UiFocus.h"
#include "ui/LevelSelectObject.h"
#include "ui/ScrollView.h"

namespace {

// The shake of a locked level: a quick side-to-side that dies away, short enough not to annoy.
constexpr float kShakeSeconds = 0.42f;
constexpr float kShakeUnits = 20;  // canvas units at its widest
constexpr float kShakeHz = 13;
// How long the "locked" tag stays up after a tap.
constexpr float kTagSeconds = 2.0f;  // long enough to read what opens the level
constexpr eng::Vec2 kTagSize{176, 232};  // the level cell's own size
constexpr float kLockedVolume = 1.0f;
// The ring round the next level breathes between these sizes, once a second. The breath is slow and
// small: twenty poses a second look as smooth as sixty, and the screen, otherwise still, then
// wakes a third as often to draw it. A few breaths show the way; then the ring rests, breathed
// out, and a screen left open costs nothing.
constexpr float kRingSmall = 1.16f, kRingLarge = 1.26f;
constexpr double kRingPoseSeconds = 1.0 / 20;
constexpr double kRingBreaths = 4;
constexpr eng::Color kRingColour = eng::Color::hex(0xF9C74F);
constexpr const char* kLockedSoundObject = "LockedSound";

eng::GameObject* childNamed(eng::GameObject* o, const std::string& name) { return o ? o->findChild(name) : nullptr; }

// On every level button. Only a locked one answers the tap: its face shakes, a low knock plays
// (when sound is on) and a "locked" tag shows under it for a moment.
class LockedFeedback : public eng::Cloneable<LockedFeedback> {
 public:
  bool answering() const { return elapsed_ < kTagSeconds; }

 protected:
  void start() override {
    // Found by name: the copy's own parts, not the template's.
    level_ = childNamed(&gameObject(), "Level");
    tag_ = childNamed(&gameObject(), "LockedTag");
    if (auto* b = gameObject().getComponent<eng::UiButton>()) b->onClick.add(this, &LockedFeedback::Tapped);
    if (eng::GameObject* s = eng::findObject(kLockedSoundObject)) sound_ = s->getComponent<eng::AudioSource>();
  }
  void update() override {
    if (elapsed_ >= kTagSeconds) return;
    elapsed_ += eng::Time::unscaledDeltaTime();
    const float u = std::min(elapsed_ / kShakeSeconds, 1.0f);
    const float x = kShakeUnits * (1 - u) * std::sin(2 * std::numbers::pi_v<float> * kShakeHz * elapsed_);
    if (level_) level_->setLocalPosition({u < 1 ? x : 0, 0, 0});
    if (tag_ && elapsed_ >= kTagSeconds) tag_->setActive(false);
  }

 private:
  void Tapped() {
    auto* level = level_ ? level_->getComponent<LevelSelectObject>() : nullptr;
    if (!level || level->isOpen()) return;
    elapsed_ = 0;
    if (tag_) tag_->setActive(true);
    if (sound_ && (!SoundManager::Instance || SoundManager::Instance->SoundOn())) sound_->play();
  }
  eng::GameObject* level_ = nullptr;
  eng::GameObject* tag_ = nullptr;
  eng::AudioSource* sound_ = nullptr;
  float elapsed_ = kTagSeconds;
};

// On the viewport: once the grid is laid out, rings the next level to play and scrolls it to the
// middle of what shows (as far as the list goes). Every level won: nothing is marked.
class NextLevelMark : public eng::Cloneable<NextLevelMark> {
 public:
  eng::GameObject* grid = nullptr;
  int marked() const { return marked_; }

 protected:
  void lateUpdate() override {
    if (done_ || !grid) return;
    auto* content = grid->getComponent<eng::UiRect>();
    if (!content || content->size.y <= 0) return;  // not laid out yet
    done_ = true;
    const std::string pack = LevelChoice::selectedPack();
    const int levels = LevelManager::Instance ? LevelManager::Instance->LevelsOf(pack) : 0;
    marked_ = nextLevelToPlay(pack, levels);
    eng::GameObject* button = marked_ > 0 ? grid->findChild(std::to_string(marked_)) : nullptr;
    // The keyboard's focus starts where the ring is.
    if (auto* b = button ? button->getComponent<eng::UiButton>() : nullptr) eng::UiFocus::prefer(b);
    eng::GameObject* face = childNamed(childNamed(button, "Level"), "Face");
    if (!face) return;
    ring_ = eng::createObject("NextLevelMark", face);
    ring_->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) { r.stretch = true; });
    ring_->addComponentConfigured<eng::UiImage>([](eng::UiImage& i) {
      i.sprite = eng::Resources::loadSprite("Sprites/fx_ring");
      i.color = kRingColour;
      i.raycastTarget = false;
    });
    scrollTo(*button);
    startCoroutine(Breathe());
  }

 private:
  eng::Coroutine Breathe() {
    const double began = eng::Time::unscaledTime();
    // Each breath starts half way in; three quarters into the last one the ring is at its smallest
    // and still, so stopping there shows no jump.
    const double end = kRingBreaths - 0.25;
    for (;;) {
      const double phase = std::min(eng::Time::unscaledTime() - began, end);
      const float s = kRingSmall + (kRingLarge - kRingSmall) *
                                       (0.5f + 0.5f * std::sin(static_cast<float>(phase) * 2 * std::numbers::pi_v<float>));
      if (ring_) ring_->setLocalScale({s, s, 1});
      if (phase >= end) co_return;
      co_await eng::realtimeSeconds(kRingPoseSeconds);
    }
  }

  void scrollTo(eng::GameObject& button) {
    auto* scroll = gameObject().getComponent<ScrollView>();
    auto* view = gameObject().getComponent<eng::UiRect>();
    auto* item = button.getComponent<eng::UiRect>();
    if (!scroll || !view || !item) return;
    const plat::RectF shown = view->screenRect();
    const float visible = std::min(shown.h, shown.y + shown.h) / eng::Canvas::scaleFactor();
    const float depth = -button.localPosition().y;  // the item's centre below the list's top
    scroll->scrollTo(depth + scroll->topInset - visible / 2);
  }

  bool done_ = false;
  int marked_ = 0;
  eng::GameObject* ring_ = nullptr;
};

}  // namespace

void addLockedFeedback(eng::GameObject* levelTemplate) {
  if (!eng::findObject(kLockedSoundObject)) {
    eng::GameObject* s = eng::createObject(kLockedSoundObject);
    s->addComponentConfigured<eng::AudioSource>([](eng::AudioSource& a) {
      a.clip = eng::Resources::loadClip("Sounds/locked");
      a.volume = kLockedVolume;
    });
  }
  // The tag covers the tapped cell itself, face and star row, and says what opens the level. It
  // stays inside its own cell: the cells after it in the grid are drawn later and would cover
  // anything that reached into theirs.
  eng::GameObject* tag = menu::makeRect(levelTemplate, "LockedTag", menu::kCentre, {0, 0, 0}, kTagSize);
  tag->addComponentConfigured<eng::UiImage>([](eng::UiImage& i) {
    i.color = eng::Color::hex(0x182634, 0.92f);
    i.raycastTarget = false;
  });
  menu::makeLabel(tag, "Label_locked", "locked", menu::kTop, {0, -36, 0}, {kTagSize.x - 12, 48}, {.fontSize = 32, .color = menu::kCream});
  menu::makeLabel(tag, "Label_locked_why", "locked_why", menu::kBottom, {0, 80, 0}, {kTagSize.x - 16, 140},
                  {.fontSize = 28, .color = menu::kMutedCream, .wrap = true});
  tag->setActive(false);
  levelTemplate->addComponent<LockedFeedback>();
}

void addNextLevelMark(eng::GameObject* viewport, eng::GameObject* grid) {
  viewport->addComponentConfigured<NextLevelMark>([&](NextLevelMark& m) { m.grid = grid; });
}
