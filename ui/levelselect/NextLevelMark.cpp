#include "ui/levelselect/NextLevelMark.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/model/LevelChoice.h"
#include "core/model/LevelManager.h"
#include "core/model/PackProgress.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "engine/UiFocus.h"
#include "ui/ScrollView.h"

namespace {
// The ring round the next level breathes between these sizes, once a second. The breath is slow and
// small: twenty poses a second look as smooth as sixty, and the screen, otherwise still, then
// wakes a third as often to draw it. A few breaths show the way; then the ring rests, breathed
// out, and a screen left open costs nothing.
constexpr float kRingSmall = 1.16f, kRingLarge = 1.26f;
constexpr double kRingPoseSeconds = 1.0 / 20;
constexpr double kRingBreaths = 4;
constexpr eng::Color kRingColour = eng::Color::hex(0xF9C74F);

eng::GameObject* childNamed(eng::GameObject* o, const std::string& name) { return o ? o->findChild(name) : nullptr; }
}  // namespace

void NextLevelMark::lateUpdate() {
  if (done_ || !grid) return;
  auto* content = grid->getComponent<eng::UiRect>();
  if (!content || content->size.y <= 0) return;  // not laid out yet
  done_ = true;
  const std::string pack = LevelChoice::selectedPack();
  const int levels = LevelManager::Instance ? LevelManager::Instance->LevelsOf(pack) : 0;
  marked_ = nextLevelToPlay(pack, levels);
  // The grid's cells are made at its start, so the marked one is found by its number.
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

eng::Coroutine NextLevelMark::Breathe() {
  const double began = eng::Time::unscaledTime();
  // Each breath starts half way in; three quarters into the last one the ring is at its smallest
  // and still, so stopping there shows no jump.
  const double end = kRingBreaths - 0.25;
  for (;;) {
    const double phase = std::min(eng::Time::unscaledTime() - began, end);
    const float s =
        kRingSmall +
        (kRingLarge - kRingSmall) * (0.5f + 0.5f * std::sin(static_cast<float>(phase) * 2 * std::numbers::pi_v<float>));
    if (ring_) ring_->setLocalScale({s, s, 1});
    if (phase >= end) co_return;
    co_await eng::realtimeSeconds(kRingPoseSeconds);
  }
}

void NextLevelMark::scrollTo(eng::GameObject& button) {
  auto* scroll = gameObject().getComponent<ScrollView>();
  auto* view = gameObject().getComponent<eng::UiRect>();
  auto* item = button.getComponent<eng::UiRect>();
  if (!scroll || !view || !item) return;
  const plat::RectF shown = view->screenRect();
  const float visible = std::min(shown.h, shown.y + shown.h) / eng::Canvas::scaleFactor();
  const float depth = -button.localPosition().y;  // the item's centre below the list's top
  scroll->scrollTo(depth + scroll->topInset - visible / 2);
}
