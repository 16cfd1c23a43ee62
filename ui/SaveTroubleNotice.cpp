/*
 * Keeps a single notice alive across scene loads and polls the preferences store each frame until
 * it names an unsaved folder. told_ then latches, so a closed panel stays closed.
 */
#include "ui/SaveTroubleNotice.h"

#include "engine/World.h"

void SaveTroubleNotice::awake() {
  if (Instance != nullptr && Instance != this) {
    eng::destroy(&gameObject());
    return;
  }
  Instance = this;
  gameObject().dontDestroyOnLoad();
}

void SaveTroubleNotice::onDestroy() {
  // A duplicate destroyed by awake must leave the survivor's pointer alone.
  if (Instance == this) Instance = nullptr;
}

void SaveTroubleNotice::update() {
  if (told_ || !eng::World::exists()) return;
  const plat::Preferences* store = eng::World::current().platform().prefs;
  const std::string where = store ? store->unsavedFolder() : std::string();
  if (where.empty()) return;
  told_ = true;
  if (folder) folder->setText(where);
  if (panel) panel->setActive(true);
}

void SaveTroubleNotice::Close() {
  if (panel) panel->setActive(false);
}
