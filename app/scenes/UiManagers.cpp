// The menu layer's run-long objects: the panel that uncovers the first screen once, the notice
// that progress cannot be saved, and the band that offers a newer version once one has arrived.
#include "app/scenes/LanguageFonts.h"
#include "app/scenes/MenuKit.h"
#include "app/scenes/PopUpKit.h"
#include "app/scenes/Scenes.h"
#include "engine/Math.h"
#include "engine/Ui.h"
#include "ui/NewVersionNotice.h"
#include "ui/OneTimeFadeIn.h"
#include "ui/PopUpBackKey.h"
#include "ui/SaveTroubleNotice.h"

namespace {
// The backdrop's top colour, so the start screen rises out of the same navy.
constexpr eng::Color kFirstFadeColor = eng::Color::hex(0x22364A);
// Long enough to read as a fade, short enough that the logo is there at once.
constexpr float kFirstFadeSeconds = 0.45f;
constexpr eng::Vec2 kNoticeCard{900, 860};
// The band sits at the bottom, over the lowest row of any screen but clear of the middle where
// play happens; it takes presses only on itself.
constexpr eng::Vec2 kBandSize{1040, 168};
constexpr float kBandY = 24;
constexpr eng::Color kBandColor = eng::Color::hex(0x0B131B, 0.92f);
constexpr eng::Vec2 kRestartSize{300, 132};
constexpr float kCloseSize = 132;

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
  menu::makeLabel(playOn, "Label", "save_failed_continue", menu::kCentre, {0, 6, 0}, {470, 110}, {.fontSize = 54},
                  "Play on");
  shell->addComponentConfigured<PopUpBackKey>([notice](PopUpBackKey& b) { b.onBack = [notice] { notice->Close(); }; });
  shell->setActive(false);
}

void createNewVersionNotice() {
  auto* root = popup::makeOverlay("NewVersion");
  auto* notice = root->addComponent<NewVersionNotice>();
  auto* band = menu::makeRect(root, "NewVersionBand", menu::kBottom, {0, kBandY, 0}, kBandSize);
  if (auto* r = band->getComponent<eng::UiRect>()) r->pivot = {0.5f, 0.0f};
  band->addComponentConfigured<eng::UiImage>([](eng::UiImage& i) {
    i.color = kBandColor;
    i.raycastTarget = true;
  });
  const float textWidth = kBandSize.x - kRestartSize.x - kCloseSize - 80;
  menu::makeLabel(band, "NewVersionText", "new_version", menu::kCentre,
                  {menu::mirroredX(30 + textWidth / 2 - kBandSize.x / 2), 0, 0}, {textWidth, kBandSize.y - 24},
                  {.fontSize = 44, .color = menu::kCream, .wrap = true});
  auto* restart = menu::makeButton(band, "NewVersionRestart", menu::sprite("button_wide"), menu::kCentre,
                                   {menu::mirroredX(kBandSize.x / 2 - kCloseSize - 30 - kRestartSize.x / 2), 0, 0},
                                   kRestartSize, [notice] { notice->Restart(); });
  if (auto* i = restart->getComponent<eng::UiImage>()) i->preserveAspect = false;
  menu::makeLabel(restart, "Label", "new_version_restart", menu::kCentre, {0, 4, 0},
                  {kRestartSize.x - 40, kRestartSize.y - 30}, {.fontSize = 44});
  menu::makeButton(band, "NewVersionLater", menu::sprite("ad_close"), menu::kCentre,
                   {menu::mirroredX(kBandSize.x / 2 - 10 - kCloseSize / 2), 0, 0}, {kCloseSize, kCloseSize},
                   [notice] { notice->Later(); });
  band->addComponentConfigured<PopUpBackKey>([notice](PopUpBackKey& b) { b.onBack = [notice] { notice->Later(); }; });
  notice->band = band;
  band->setActive(false);
}
}  // namespace

void createUiManagers() {
  if (!OneTimeFadeIn::Instance) OneTimeFadeIn::CreateRunObject(kFirstFadeColor, kFirstFadeSeconds);
  if (!SaveTroubleNotice::Instance) createSaveTroubleNotice();
  if (!eng::findObject("NewVersion")) createNewVersionNotice();
}
