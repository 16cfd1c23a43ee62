#include "ui/MenuPopUp.h"

#include "core/GameManager.h"
#include "engine/Event.h"
#include "engine/Time.h"

void MenuPopUp::MakeAvailable() { available = true; }

void MenuPopUp::Open() {
  if (eng::Time::timeScale() <= 0.1f || !available) return;
  // The win screen already holds the board; a pause menu under it would stop the slide to the next level.
  if (GameManager::instance && GameManager::instance->UI_PAUSE) return;
  if (GameManager::instance) GameManager::instance->Pause();
  available = false;
  invoke([this] { MakeAvailable(); }, 0.8f);
}

KeyPressHandler::Action MenuPopUp::boundAction() {
  return {this, eng::Event<>::keyOf(&MenuPopUp::Open), [this] { Open(); }};
}

void MenuPopUp::onEnable() {
  if (auto* h = handler.get()) h->PushAction(boundAction());
}

void MenuPopUp::onDisable() {
  if (auto* h = handler.get()) h->RemoveAction(boundAction());
}
