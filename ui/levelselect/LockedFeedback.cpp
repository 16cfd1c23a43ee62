#include "ui/levelselect/LockedFeedback.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/SoundManager.h"
#include "engine/Audio.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "ui/LevelSelectObject.h"

namespace {
// The shake of a locked level: a quick side-to-side that dies away, short enough not to annoy.
constexpr float kShakeSeconds = 0.42f;
constexpr float kShakeUnits = 20;  // canvas units at its widest
constexpr float kShakeHz = 13;
}  // namespace

void LockedFeedback::start() {
  // Found by name: the copy's own parts, not the template's, which a copied pointer would be.
  level_ = gameObject().findChild("Level");
  tag_ = gameObject().findChild("LockedTag");
  if (auto* b = gameObject().getComponent<eng::UiButton>()) b->onClick.add(this, &LockedFeedback::Tapped);
}

void LockedFeedback::update() {
  if (elapsed_ >= kTagSeconds) return;
  elapsed_ += eng::Time::unscaledDeltaTime();
  const float u = std::min(elapsed_ / kShakeSeconds, 1.0f);
  const float x = kShakeUnits * (1 - u) * std::sin(2 * std::numbers::pi_v<float> * kShakeHz * elapsed_);
  if (level_) level_->setLocalPosition({u < 1 ? x : 0, 0, 0});
  if (tag_ && elapsed_ >= kTagSeconds) tag_->setActive(false);
}

void LockedFeedback::Tapped() {
  auto* level = level_ ? level_->getComponent<LevelSelectObject>() : nullptr;
  if (!level || level->isOpen()) return;
  elapsed_ = 0;
  if (tag_) tag_->setActive(true);
  if (sound && (!SoundManager::Instance || SoundManager::Instance->SoundOn())) sound->play();
}
