// "main_menu": the logo and title, the big play button, and a row of round buttons (sound
// toggle, rate, privacy, quit) with captions. Privacy reopens the consent pop-up. The back key
// here leaves the game, as a phone's back key does on the first screen of an app.
#include "app/scenes/MenuKit.h"
#include "app/scenes/Scenes.h"
#include "audio/SoundButton.h"
#include "consent/GDPRConsentPanel.h"
#include "social/RateButton.h"
#include "ui/ApplicationExit.h"
#include "ui/KeyPressHandler.h"
#include "ui/MainMenuScript.h"
#include "ui/SoundLabel.h"
#include "ui/TIEMSCALECHECKER.h"
#include "engine/transitions/SlideMaster.h"
#include "engine/UiFocus.h"
#include "engine/World.h"

namespace {
constexpr eng::Vec2 kPlaySize{640, 196};
constexpr eng::Vec2 kCreateSize{520, 150};
constexpr float kCreateY = -300;
constexpr float kRoundButton = 190;
// Wide enough that the longest caption of any language ("Datenschutz", "サウンド オン") keeps a gap
// to its neighbours; the row still fits the 1080 units of the narrowest screen.
constexpr float kRoundGap = 72;
constexpr float kCaptionSize = 38;
// The round buttons hang from the bottom edge, their captions just below them.
constexpr float kRowY = 330;
constexpr float kCaptionY = kRowY - 140;
// Share sits in the top corner opposite the reading start, as on the other screens' back buttons.
constexpr float kShareButton = 150;
constexpr eng::Vec3 kSharePosition{-120, -130, 0};
}  // namespace

void buildMainMenuScene() {
  KeyPressHandler* handler = menu::makeBackKeyHandler();
  auto* screen = menu::makeScreen("MainMenu");
  screen->addComponent<TIEMSCALECHECKER>();
  menu::placeLogo(screen);

  auto* script = screen->addComponent<MainMenuScript>();
  auto* exit = screen->addComponent<ApplicationExit>();
  menu::addBackAction(
      screen, handler, [exit] { exit->OnClick(); }, menu::BackLeavesGame::Yes);

  makeShareButton(screen, "Share", menu::mirroredAnchor({1.0f, 1.0f}),
                  {menu::mirroredX(kSharePosition.x), kSharePosition.y, 0}, kShareButton, kCaptionSize);

  auto* play = menu::makeButton(screen, "Play", menu::sprite("button_wide"), menu::kCentre, {0, -60, 0}, kPlaySize,
                                [script] { script->Play(); });
  // The keyboard's focus starts where most players go.
  eng::UiFocus::prefer(play->getComponent<eng::UiButton>());
  menu::makeImage(play, "Icon", menu::sprite("play_icon"), menu::kLeft, {110, 6, 0}, {96, 96});
  menu::makeLabel(play, "Label", "play", menu::kCentre, {40, 8, 0}, {400, 120},
                  {.fontSize = 84, .format = Localization::TextFormatting::UpperCase});

  // The level editor, a step below Play: for designers, not in the way of players.
  auto* create = menu::makeButton(screen, "Create", menu::sprite("button_wide_secondary"), menu::kCentre,
                                  {0, kCreateY, 0}, kCreateSize, [] {
                                    if (SlideMaster::instance)
                                      SlideMaster::instance->SlideFromRight("editor");
                                    else
                                      eng::SceneManager::loadScene("editor");
                                  });
  menu::makeLabel(create, "Label", "create", menu::kCentre, {0, 6, 0}, {kCreateSize.x - 80, 100},
                  {.fontSize = 60, .format = Localization::TextFormatting::UpperCase});

  struct RoundButton {
    const char* name;
    const char* sprite;
    const char* caption;
  };
  const RoundButton row[] = {{"Sound", "sound_on", "sound"},
                             {"Rate", "rate", "rate"},
                             {"Privacy", "privacy", "privacy"},
                             {"Quit", "quit", "quit"}};
  const float step = kRoundButton + kRoundGap;
  // Quit comes last, so a host without quitting just leaves it off and centres the rest.
  const int count = eng::Application::canQuit() ? 4 : 3;
  for (int i = 0; i < count; ++i) {
    // In reading order: the sound toggle comes first, on the right for right-to-left readers.
    const float x = menu::mirroredX((i - (count - 1) / 2.0f) * step);
    auto* b = menu::makeButton(screen, row[i].name, menu::sprite(row[i].sprite), menu::kBottom, {x, kRowY, 0},
                               {kRoundButton, kRoundButton}, nullptr);
    auto* caption =
        menu::makeLabel(screen, std::string(row[i].name) + "Caption", row[i].caption, menu::kBottom, {x, kCaptionY, 0},
                        {step - 16, 64}, {.fontSize = kCaptionSize, .color = menu::kCream});
    if (i == 0) {
      b->addComponentConfigured<SoundButton>([](SoundButton& s) {
        s.onSprite = menu::sprite("sound_on");
        s.offSprite = menu::sprite("sound_off");
      });
      caption->addComponent<SoundLabel>();
    }
    // The Rate button opens the rate panel of the menu (RatePlugin) through its own component.
    if (i == 1) b->addComponent<Fenwright_Rate::RateButton>();
    if (i == 2) {
      auto* privacy = b->addComponent<GDPR::GDPRButton>();
      menu::onClick(b, [privacy] { privacy->OpenGDPR(); });
    }
    if (i == 3) menu::onClick(b, [exit] { exit->OnClick(); });
  }
}
