/*
 * Keeps one back action on the current scene's KeyPressHandler while enabled, moving it to the new
 * scene's handler after each load.
 */
#include "ui/PopUpBackKey.h"

#include "engine/World.h"

namespace {
constexpr std::size_t kBackOperation = 0x6261636b;       // "back"
constexpr std::size_t kSceneLoadedBinding = 0x706f7075;  // "popu"
}  // namespace

KeyPressHandler::Action PopUpBackKey::boundAction() {
  return {this, kBackOperation, [this] {
            // onBack is read at the press, so it may be set or changed after the push.
            if (onBack) onBack();
          }};
}

void PopUpBackKey::pushOnCurrentScene() {
  // Without this, a repeated push on the same handler would leave a duplicate, since takeOff
  // removes one entry.
  takeOff();
  handler_ = eng::findObjectOfType<KeyPressHandler>();
  if (auto* h = handler_.get()) h->PushAction(boundAction());
}

void PopUpBackKey::takeOff() {
  if (auto* h = handler_.get()) h->RemoveAction(boundAction());
  handler_ = nullptr;
}

void PopUpBackKey::sceneLoaded(const std::string&, int) { pushOnCurrentScene(); }

void PopUpBackKey::onEnable() {
  pushOnCurrentScene();
  eng::World::current().sceneLoaded.add(this, kSceneLoadedBinding,
                                        [this](const std::string& s, int i) { sceneLoaded(s, i); });
}

void PopUpBackKey::onDisable() {
  eng::World::current().sceneLoaded.remove(this, kSceneLoadedBinding);
  takeOff();
}
