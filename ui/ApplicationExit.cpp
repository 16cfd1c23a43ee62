/*
 * Passes a click straight to the engine's quit call, without asking first.
 */
#include "ui/ApplicationExit.h"

#include "engine/World.h"

void ApplicationExit::OnClick() { eng::Application::quit(); }
