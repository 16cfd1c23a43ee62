/*
 * Turns a click on its object's button into SocialSystem's like answer; onDestroy removes with the
 * same owner and id that start bound.
 */
#include "social/RateButtonWrapper.h"

#include "social/SocialSystem.h"

namespace FenwrightSocial {

namespace {
constexpr std::size_t kLikeBinding = 0x72617465;  // "rate"
}

void RateButtonWrapper::start() {
  btn = gameObject().getComponent<eng::UiButton>();
  if (btn)
    btn->onClick.add(this, kLikeBinding, [] {
      // Without a SocialSystem the click does nothing.
      if (SocialSystem::Instance) SocialSystem::Instance->LikeButtonClick();
    });
}

void RateButtonWrapper::onDestroy() {
  if (btn) btn->onClick.remove(this, kLikeBinding);
}

}  // namespace FenwrightSocial
