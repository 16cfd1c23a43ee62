// The puzzle scene's stand-in while the chosen level is made again after a restart: the backdrop
// with the ring breathing in the middle (ui/making/ChosenLevelWait.h does the waiting). The back
// key and button leave for the packs.
#pragma once
#include "ui/making/GeneratedPlay.h"

void buildLevelMakingScreen(const ChosenLevelMaking& chosen);
