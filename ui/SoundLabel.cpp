/*
 * Swaps the caption's key between two strings whenever SoundManager's trigger fires, listening
 * only while enabled.
 */
#include "ui/SoundLabel.h"

#include "audio/SoundManager.h"
#include "localization/TranslatedText.h"

void SoundLabel::Refresh() {
  auto* label = gameObject().getComponent<Localization::TranslatedText>();
  if (!label) return;
  // With no SoundManager the caption reads as on.
  const bool on = SoundManager::Instance ? SoundManager::Instance->SoundOn() : true;
  label->key = on ? "sound_on" : "sound_off";
  label->UpdateText();
}

void SoundLabel::onEnable() {
  SoundManager::OnSoundTrigger.add(this, &SoundLabel::Refresh);
  // Catches up with changes made while the label was not listening.
  Refresh();
}

void SoundLabel::onDisable() { SoundManager::OnSoundTrigger.remove(this, &SoundLabel::Refresh); }
