/*
 * Writes the time scale once, at start, through the error log.
 */
#include "ui/TIEMSCALECHECKER.h"

#include <string>

#include "engine/Log.h"
#include "engine/Time.h"

void TIEMSCALECHECKER::start() { DDebug::LogError("Time scale: " + std::to_string(eng::Time::timeScale())); }
