/*
 * Ties the button on its own object to RatePlugin's panel, from start until onDestroy removes the
 * binding again.
 */
#include "social/RateButton.h"

#include "social/RatePlugin.h"

namespace Fenwright_Rate {

namespace {
constexpr std::size_t kOpenBinding = 0x6f70656e;  // "open"
}

void RateButton::start() {
  btn = gameObject().getComponent<eng::UiButton>();
  if (btn)
    btn->onClick.add(this, kOpenBinding, [] {
      // Looked up at click time, as the plugin may be gone.
      if (RatePlugin::instance) RatePlugin::instance->OpenRatePanel();
    });
}

void RateButton::onDestroy() {
  if (btn) btn->onClick.remove(this, kOpenBinding);
}

}  // namespace Fenwright_Rate
