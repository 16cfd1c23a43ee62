// The menu layer's run-long objects: the panel that uncovers the first screen once, and the notice
// that progress cannot be saved.
#include "app/scenes/LanguageFonts.h"
#include "app/scenes/MenuKit.h"
#include "app/scenes/PopUpKit.h"
#include "app/scenes/Scenes.h"
#include "engine/Math.h"
#include "ui/OneTimeFadeIn.h"
#include "ui/PopUpBackKey.h"
#include "ui/SaveTroubleNotice.h"

namespace {
// The backdrop's top colour, so the start screen rises out of the same navy.
constexpr eng::Color kFirstFadeColor = eng::Color::hex(0x22364A);
// Long enough to read as a fade, short enough that the logo is there at once.
constexpr float kFirstFadeSeconds = 0.45f;
constexpr eng::Vec2 kNoticeCard{900, 860};

void createSaveTroubleNotice() {
  auto* root = popup::makeOverlay("SaveTrouble");
  eng::GameObject* card = nullptr;
  auto* shell = popup::makeShell(root, "SaveTroublePanel", kNoticeCard, card);
  auto* notice = root->addComponentConfigured<SaveTroubleNotice>([shell](SaveTroubleNotice& n) { n.panel = shell; });
  menu::makeLabel(card, "Title", "save_failed_title", menu::kCentre, {0, 300, 0}, {800, 120},
                  {.fontSize = 62, .color = menu::kCream}, "Progress is not being saved");
  menu::makeLabel(card, "Body", "save_failed_body", menu::kCentre, {0, 90, 0}, {780, 260},
                  {.fontSize = 42, .wrap = true}, "Your progress cannot be saved in the folder below.");
  // An address, not a translation: in the Latin face whatever the language.
  auto* folder = menu::makeRect(card, "SaveTroubleFolder", menu::kCentre, {0, -110, 0}, {800, 100});
  notice->folder = folder->addComponentConfigured<eng::UiText>([](eng::UiText& t) {
    t.fontFamily = fonts::kDefault;
    t.fontSize = 34;
    t.color = menu::kMutedCream;
    t.wrap = true;
    t.shrinkToFit = true;
  });
  auto* playOn = menu::makeButton(card, "SaveTroubleContinue", menu::sprite("button_wide"), menu::kCentre, {0, -300, 0},
                                  {560, 160}, [notice] { notice->Close(); });
  menu::makeLabel(playOn, "Label", "save_failed_continue", menu::kCentre, {0, 6, 0}, {470, 110}, {.fontSize = 54}, "Play on");
  shell->addComponentConfigured<PopUpBackKey>([notice](PopUpBackKey& b) { b.onBack = [notice] { notice->Close(); }; });
  shell->setActive(false);
}
}  // namespace

void createUiManagers() {
  if (!OneTimeFadeIn::Instance) OneTimeFadeIn::CreateRunObject(kFirstFadeColor, kFirstFadeSeconds);
  if (!SaveTroubleNotice::Instance) createSaveTroubleNotice();
}
