/*
 * Adds one click listener at start and removes it on destroy.
 */
#include "audio/ButtonSoundExtenstion.h"

#include "audio/SoundManager.h"
#include "engine/Ui.h"

namespace {
constexpr std::size_t kClickKey = 1;
}

void ButtonSoundExtenstion::awake() {
  if (!button) {
    button = gameObject().getComponent<eng::UiButton>();
    foundOwn_ = button != nullptr;
  }
}

void ButtonSoundExtenstion::start() {
  if (!button) return;
  button->onClick.add(this, kClickKey, [] {
    // Looked up per click, so the manager may appear later.
    if (SoundManager::Instance) SoundManager::Instance->PlayButtonClick();
  });
  // Kept apart from the public button, which may be reassigned before onDestroy.
  listenedButton_ = button;
}

void ButtonSoundExtenstion::onDestroy() {
  if (auto* b = listenedButton_.get()) b->onClick.remove(this, kClickKey);
}
