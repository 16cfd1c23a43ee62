// The menu layer's run-long objects: the panel that uncovers the first screen once.
#include "app/scenes/Scenes.h"
#include "engine/Math.h"
#include "ui/OneTimeFadeIn.h"

namespace {
// The backdrop's top colour, so the start screen rises out of the same navy.
constexpr eng::Color kFirstFadeColor = eng::Color::hex(0x22364A);
// Long enough to read as a fade, short enough that the logo is there at once.
constexpr float kFirstFadeSeconds = 0.45f;
}  // namespace

void createUiManagers() {
  if (!OneTimeFadeIn::Instance) OneTimeFadeIn::CreateRunObject(kFirstFadeColor, kFirstFadeSeconds);
}
