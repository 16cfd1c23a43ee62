// The menu layer's share of the puzzle scene: the back key opens the pause menu (MenuPopUp, at the
// bottom of the back-key stack) and, while it is open, closes it again (KeyPressAction) through the same fade as the pause menu's
// Resume (DisableMeScript, which also gives the board its input back); the ball fades into the
// finish when the level is won.
#include "app/scenes/MenuKit.h"
#include "app/scenes/Scenes.h"
#include "core/model/LevelChoice.h"
#include "engine/Sprite.h"
#include "engine/Ui.h"
#include "social/RateLevelCounter.h"
#include "ui/DisableMeScript.h"
#include "ui/ExitFade.h"
#include "ui/KeyPressHandler.h"
#include "ui/MenuPopUp.h"

void decorateMainScene(const MainSceneParts& parts) {
  // Opening the pause menu is the stack's bottom entry, pushed before any pop-up of the scene can
  // show: whatever is shown over the board answers the key first, and one press is one action.
  KeyPressHandler* handler = menu::makeBackKeyHandler();
  eng::createObject("PausePopUp")->addComponentConfigured<MenuPopUp>([handler](MenuPopUp& m) { m.handler = handler; });

  if (eng::GameObject* pause = parts.pauseMenu) {
    if (!pause->getComponent<eng::CanvasGroup>()) pause->addComponent<eng::CanvasGroup>();
    // The back key closes the pause menu as its Resume does, through the same fade.
    if (auto* closer = pause->getComponent<DisableMeScript>())
      menu::addBackAction(pause, handler, [closer] { closer->Disable(); });
  }

  if (eng::GameObject* win = parts.winScreen) {
    // Every showing of the win screen is a finished level for the rate prompt, which opens over it;
    // a designer's test play from the editor is not one of the game's levels.
    if (!LevelChoice::selected().isTestPlay()) win->addComponent<FenwrightSocial::RateLevelCounter>();
    // Share on the win panel, the moment a player is most pleased with the game: the icon alone,
    // at the reading end of the best-stars row, the one place of the panel with room to spare.
    constexpr eng::Vec3 kShareOnPanel{340, -598, 0};
    constexpr float kShareSize = 100;
    if (eng::GameObject* panel = win->findChild("Panel"))
      makeShareButton(panel, "Share", menu::kTop, {menu::mirroredX(kShareOnPanel.x), kShareOnPanel.y, 0}, kShareSize,
                      0);
  }

  if (parts.board)
    if (eng::GameObject* holder = parts.board->findChild("TilesHolder"))
      if (eng::GameObject* ball = holder->findChild("Ball"))
        if (auto* sprite = ball->getComponent<eng::SpriteRenderer>())
          ball->addComponentConfigured<ExitFade>([sprite](ExitFade& f) { f.rend = sprite; });
}
