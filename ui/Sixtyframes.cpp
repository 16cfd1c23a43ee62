/*
 * Hands fps to the engine once, in start; nothing here reapplies it.
 */
#include "ui/Sixtyframes.h"

#include "engine/Time.h"

void Sixtyframes::start() { eng::Time::setTargetFrameRate(fps); }
