/*
 * Hands the configured page address to the engine on a click.
 */
#include "social/MoreApps.h"

#include "engine/World.h"

namespace Fenwright_Rate {

void MoreApps::OnClick() { eng::Application::openUrl(developerPage); }

}  // namespace Fenwright_Rate
