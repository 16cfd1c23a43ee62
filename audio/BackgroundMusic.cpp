/*
 * Fetches its own object's player at start; music set earlier is overwritten.
 */
#include "audio/BackgroundMusic.h"

#include "engine/Audio.h"

void BackgroundMusic::start() { music = gameObject().getComponent<eng::AudioSource>(); }
