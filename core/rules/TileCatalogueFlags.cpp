// Reads only the name and flags of each catalogue entry; sprites and curves are the engine's concern.
#include "core/rules/TileCatalogueFlags.h"
#include "core/rules/TileFlagsJson.h"
#include "platform/TextFile.h"

#include <nlohmann/json.hpp>

TileFlags tileFlagsFromJson(const nlohmann::json& entry) {
  TileFlags f;
  if (!entry.is_object()) return f;
  // The fallback passed in is the value f already holds, so a missing key or a non-boolean such as
  // 1 or "true" leaves that default in place instead of throwing.
  auto flag = [&entry](const char* key, bool fallback) {
    auto it = entry.find(key);
    return (it != entry.end() && it->is_boolean()) ? it->get<bool>() : fallback;
  };
  f.movable = flag("movable", f.movable);
  f.isStart = flag("isStart", f.isStart);
  f.isFinish = flag("isFinish", f.isFinish);
  f.top = flag("top", f.top);
  f.left = flag("left", f.left);
  f.right = flag("right", f.right);
  f.bottom = flag("bottom", f.bottom);
  f.isAccelero = flag("isAccelero", f.isAccelero);
  return f;
}

int TileCatalogueFlags::idOf(const std::string& name) const {
  // The scan runs in id order, so duplicates resolve to the lowest id, and an empty name finds the
  // first entry without one.
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::optional<TileCatalogueFlags> tileCatalogueFromJson(const std::string& text) {
  // With exceptions off, malformed text gives a discarded value, which is no array, so the next
  // check rejects it too.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_array()) return std::nullopt;
  TileCatalogueFlags catalogue;
  for (const auto& entry : j) {
    // One bad entry rejects the whole catalogue; skipping it would shift the id of every later
    // tile.
    if (!entry.is_object()) return std::nullopt;
    auto name = entry.find("name");
    // A nameless entry still takes a slot, keeping names and flags equally long.
    catalogue.names.push_back((name != entry.end() && name->is_string()) ? name->get<std::string>() : std::string());
    catalogue.flags.push_back(tileFlagsFromJson(entry));
  }
  return catalogue;
}

std::optional<TileCatalogueFlags> loadTileCatalogue(const std::string& path) {
  const auto text = plat::readTextFile(path, plat::kResourceFileCap);
  if (!text) return std::nullopt;
  return tileCatalogueFromJson(*text);
}
