// Every sound button listens to the setting while enabled, so all of them on screen change their
// picture whichever one was pressed.
#include "audio/SoundButton.h"

#include "audio/SoundManager.h"
#include "engine/Ui.h"

namespace {
constexpr std::size_t kFlipKey = 1;
}

void SoundButton::start() {
  button = gameObject().getComponent<eng::UiButton>();
  if (button) {
    button->onClick.add(this, kFlipKey, [] {
      if (SoundManager::Instance) SoundManager::Instance->SoundTrigger();
    });
    listenedButton_ = button;
  }
  UpdateSprite();
}

void SoundButton::onEnable() {
  SoundManager::OnSoundTrigger.add(this, &SoundButton::UpdateSprite);
  // A screen shown again may have missed a change made on another screen.
  if (button) UpdateSprite();
}

void SoundButton::onDisable() { SoundManager::OnSoundTrigger.remove(this, &SoundButton::UpdateSprite); }

void SoundButton::onDestroy() {
  if (auto* b = listenedButton_.get()) b->onClick.remove(this, kFlipKey);
}

void SoundButton::UpdateSprite() {
  if (!button || !SoundManager::Instance) return;
  eng::UiImage* image =
      button->targetGraphic ? button->targetGraphic : button->gameObject().getComponent<eng::UiImage>();
  if (image) image->sprite = SoundManager::Instance->SoundOn() ? onSprite : offSprite;
}
