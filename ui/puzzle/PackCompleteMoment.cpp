/*
 * Swaps the title for the banner when the pack-finish event arrives, then plays one timed
 * animation of banner and sparks. Show resets the clock, and update derives every scale, position
 * and alpha from it.
 */
#include "ui/puzzle/PackCompleteMoment.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/GameManager.h"
#include "engine/Time.h"
#include "engine/Ui.h"

namespace {
// The banner's pop and its sparks' run, in seconds of real time.
constexpr float kPackMomentSeconds = 1.4f;
}  // namespace

void PackCompleteMoment::start() { GameManager::OnPackFinish.add(this, &PackCompleteMoment::Show); }

void PackCompleteMoment::onDisable() { GameManager::OnPackFinish.remove(this, &PackCompleteMoment::Show); }

void PackCompleteMoment::update() {
  // Tested before the clock advances, so the frame that passes the end still runs with u at 1 and
  // leaves the sparks at alpha 0.
  if (!shown_ || elapsed_ > kPackMomentSeconds) return;
  elapsed_ += eng::Time::unscaledDeltaTime();
  const float u = std::min(elapsed_ / kPackMomentSeconds, 1.0f);
  // Overshoots, then settles at its size.
  const float pop = u < 0.25f ? 0.6f + 0.55f * (u / 0.25f) : 1.15f - 0.15f * std::min((u - 0.25f) / 0.2f, 1.0f);
  // Pop climbs from 0.6 to 1.15 at u 0.25, then eases back to 1 by u 0.45.
  if (banner) banner->setLocalScale({pop, pop, 1});
  for (std::size_t i = 0; i < sparks.size(); ++i) {
    const float a = 2 * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.25f) / static_cast<float>(sparks.size());
    // The square root makes the burst fast at first: at u 0.25 the reach is already 310 of its
    // final 500.
    const float reach = 120 + 380 * std::sqrt(u);
    sparks[i]->setLocalPosition({std::cos(a) * reach, std::sin(a) * reach * 0.45f, 0});
    if (auto* image = sparks[i]->getComponent<eng::UiImage>()) image->color.a = 1 - u;
  }
}

void PackCompleteMoment::Show(int, const std::string&) {
  shown_ = true;
  elapsed_ = 0;
  if (title) title->setActive(false);
  if (banner) banner->setActive(true);
}
