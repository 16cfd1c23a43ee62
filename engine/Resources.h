// Shipped content for game code: texts, sprites and clips by resource path.
#pragma once
#include <optional>
#include <string>

#include "engine/Sprite.h"

namespace eng {

struct Resources {
  static std::optional<std::string> loadText(const std::string& path);  // nullopt when missing
  // "Sprites/tile_pipe" -> the PNG under assets; cached; an empty sprite when missing.
  static SpriteAsset loadSprite(const std::string& path);
  // "Sounds/click" -> the clip; cached; 0 when missing.
  static plat::ClipId loadClip(const std::string& path);
  // Persistent data folder (editor levels).
  static std::string dataPath();
  static std::optional<std::string> readDataFile(const std::string& name);
  static bool writeDataFile(const std::string& name, const std::string& text);
  // Renames a data file that could not be used to "<name>.damaged-<n>"; the new name or "".
  static std::string keepDataFileAside(const std::string& name);
};

}  // namespace eng
