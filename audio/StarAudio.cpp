/*
 * Forwards the star cue to the shared sound manager.
 */
#include "audio/StarAudio.h"

#include "audio/SoundManager.h"

void StarAudio::PlayStarAudio() {
  // Instance starts null; the cue is then dropped.
  if (SoundManager::Instance) SoundManager::Instance->StarSound();
}
