/*
 * Switches the light object on when the ball is hurried and off when it finishes, driven by two
 * GameManager events. The handlers set on_, and update animates scale and alpha while it holds.
 */
#include "ui/puzzle/FastForwardLight.h"

#include <cmath>
#include <numbers>

#include "core/GameManager.h"
#include "engine/Time.h"
#include "engine/Ui.h"

namespace {
constexpr float kLightScale = 1.16f;
constexpr float kLightPeriodSeconds = 0.6f;
}  // namespace

void FastForwardLight::start() {
  GameManager::OnBallAccelero.add(this, &FastForwardLight::TurnOn);
  GameManager::OnBallFinish.add(this, &FastForwardLight::TurnOff);
  TurnOff();
}

void FastForwardLight::onDisable() {
  GameManager::OnBallAccelero.remove(this, &FastForwardLight::TurnOn);
  GameManager::OnBallFinish.remove(this, &FastForwardLight::TurnOff);
}

void FastForwardLight::update() {
  if (!on_ || !light) return;
  phase_ += eng::Time::unscaledDeltaTime() / kLightPeriodSeconds;
  const float breath = 0.5f + 0.5f * std::sin(phase_ * 2 * std::numbers::pi_v<float>);
  // Scale runs from 1.16 to 1.22 as alpha runs from 0.6 to 1.
  light->setLocalScale({kLightScale + 0.06f * breath, kLightScale + 0.06f * breath, 1});
  if (auto* image = light->getComponent<eng::UiImage>()) image->color.a = 0.6f + 0.4f * breath;
}

void FastForwardLight::TurnOn() {
  on_ = true;
  // Phase 0 is the middle of a breath, so each lighting begins at scale 1.19 and alpha 0.8.
  phase_ = 0;
  if (light) light->setActive(true);
}

void FastForwardLight::TurnOff() {
  on_ = false;
  if (light) light->setActive(false);
}
