// The catalogue's singleton life and the name-based id look-up.
#include "core/model/CoreManager.h"

#include <string>

#include "core/model/Tile.h"
#include "engine/Camera.h"
#include "engine/Log.h"

int CoreManager::GetTileIndex(const eng::GameObject* targetTile) const {
  const std::string& fullName = targetTile->name();
  // A placed tile named "Pipe(Clone)" is looked up as "Pipe"; with no parenthesis, find returns
  // npos and substr keeps the whole name.
  const std::string name = fullName.substr(0, fullName.find('('));
  for (std::size_t i = 0; i < Tiles.size(); ++i) {
    if (Tiles[i] != nullptr && Tiles[i]->name() == name) {
      DDebug::Log("Tile found with ID:" + std::to_string(i));
      return static_cast<int>(i);
    }
  }
  DDebug::Log("Tile not found in the manager, target's name:" + name);
  return -1;
}

std::vector<TileFlags> CoreManager::CatalogueFlags() const {
  std::vector<TileFlags> flags;
  flags.reserve(Tiles.size());
  for (eng::GameObject* tmpl : Tiles) {
    const Tile* t = tmpl ? tmpl->getComponent<Tile>() : nullptr;
    // An entry is pushed even for a null template, so that positions in the result stay equal to
    // tile ids.
    flags.push_back(t ? t->flags() : TileFlags{});
  }
  return flags;
}

Tile* CoreManager::GetTilePropertyAt(int index) const {
  if (Tiles.empty()) return nullptr;
  const int count = static_cast<int>(Tiles.size());
  int wrapped = index % count;
  // The remainder takes the sign of index: with 5 templates, -1 stays -1 and becomes 4 here, while
  // 7 has already become 2.
  if (wrapped < 0) wrapped += count;
  return Tiles[static_cast<std::size_t>(wrapped)]->getComponent<Tile>();
}

void CoreManager::awake() {
  if (Instance != nullptr && Instance != this) {
    // The early return keeps a duplicate from taking over Instance or being marked to survive
    // scene changes.
    eng::destroyImmediate(&gameObject());
    return;
  }
  Instance = this;
  gameObject().dontDestroyOnLoad();
}

void CoreManager::start() {
  if (Instance != this) return;
  if (eng::Camera* camera = eng::Camera::main()) {
    eng::GameObject& cam = camera->gameObject();
    const eng::Vec3 p = cam.worldPosition();
    // Only x and y are replaced; the camera keeps its own depth.
    cam.setWorldPosition({cameraOffsetx, cameraOffsety, p.z});
  }
}

void CoreManager::onDestroy() {
  if (Instance == this) Instance = nullptr;
}
