// Buttons are copies of the model button, so the scene decides their size, frame and sound; this
// only fills in each entry's pictures. Names follow the catalogue index ("Tile0", "Tile1", ...),
// which is what input scripts click.
#include "editor/SelectorScript.h"

#include "core/model/CoreManager.h"
#include "core/model/Tile.h"
#include "editor/LevelEditor.h"
#include "engine/Sprite.h"
#include "engine/Ui.h"

namespace {

eng::SpriteRenderer* spriteOf(const eng::GameObject* o) { return o ? o->getComponent<eng::SpriteRenderer>() : nullptr; }

// The overlay shows a world sprite of the entry as a UI image, tint included.
void showSprite(eng::GameObject* target, const eng::GameObject* source) {
  auto* image = target ? target->getComponent<eng::UiImage>() : nullptr;
  const eng::SpriteRenderer* r = spriteOf(source);
  if (!image || !r) return;
  image->sprite = r->sprite;
  image->color = r->color;
  image->raycastTarget = false;
  // A template child that the catalogue hides (a blank tile's unused pipe) stays hidden here too.
  target->setActive(source->activeSelf());
}

}  // namespace

void SelectorScript::Select(int id) const {
  LevelEditor* editor = levelEditor ? levelEditor->getComponent<LevelEditor>() : nullptr;
  if (editor) editor->ChangeTile(id);
}

void SelectorScript::start() {
  CoreManager* catalogue = CoreManager::Instance;
  if (!catalogue || !addTileIdentity) return;
  eng::GameObject* container = addTileIdentity->parent();
  const int count = static_cast<int>(catalogue->Tiles.size());
  buttons.clear();
  buttons.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const eng::GameObject* entry = catalogue->Tiles[static_cast<std::size_t>(i)];
    AuxGO = eng::instantiate(*addTileIdentity, container);
    AuxGO->setName("Tile" + std::to_string(i));
    if (auto* image = AuxGO->getComponent<eng::UiImage>())
      if (const eng::SpriteRenderer* r = spriteOf(entry)) {
        image->sprite = r->sprite;
        image->color = r->color;
      }
    buttons.push_back({i, this});
    if (auto* button = AuxGO->getComponent<eng::UiButton>()) {
      const TileButton binding = buttons.back();
      button->onClick.add(AuxGO, 0, [binding] { binding.palette->Select(binding.id); });
    }
    eng::GameObject* overlay = AuxGO->childCount() > 0 ? AuxGO->child(0) : nullptr;
    if (i == 0) {
      // The empty cell is shown by its own picture alone.
      if (overlay) eng::destroyImmediate(overlay);
      continue;
    }
    if (!overlay || entry->childCount() == 0) continue;
    showSprite(overlay, entry->child(0));
    const Tile* flags = catalogue->GetTilePropertyAt(i);
    if (flags && flags->IsAccelero() && entry->childCount() > 1) {
      // Copied before the pipe takes its turn, so the arrow keeps pointing up.
      AUXGO = eng::instantiate(*overlay, AuxGO);
      AUXGO->setName("Booster");
      showSprite(AUXGO, entry->child(1));
    }
    overlay->setLocalRotationZ(entry->child(0)->localRotationZ());
  }
  eng::destroy(addTileIdentity);
  addTileIdentity = nullptr;
}
