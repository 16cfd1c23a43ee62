#include "app/scenes/TileCatalogueAhead.h"

#include <future>
#include <system_error>

#include "platform/FileResources.h"

namespace {

struct Ahead {
  std::string root;
  // Empty when the file was missing or unreadable: the scene then reads it itself and says why.
  std::future<std::optional<nlohmann::json>> catalogue;
};

Ahead& pending() {
  static Ahead ahead;
  return ahead;
}

}  // namespace

void readTileCatalogueAhead(const std::string& assetsRoot) {
  Ahead& a = pending();
  if (a.catalogue.valid()) a.catalogue.wait();
  a = Ahead{};
  if (assetsRoot.empty()) return;
  try {
    a.catalogue = std::async(std::launch::async, [assetsRoot]() -> std::optional<nlohmann::json> {
      const std::optional<std::string> text = plat::FileResources(assetsRoot).readText("tiles");
      if (!text) return std::nullopt;
      return nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    });
    a.root = assetsRoot;
  } catch (const std::system_error&) {
    // No thread to spare: the start-up scene reads the catalogue in place, as it would anyway.
  }
}

std::optional<nlohmann::json> takeTileCatalogueAhead(const std::string& assetsRoot) {
  Ahead& a = pending();
  if (!a.catalogue.valid()) return std::nullopt;
  std::optional<nlohmann::json> catalogue = a.catalogue.get();
  const bool same = a.root == assetsRoot;
  a = Ahead{};
  if (!same) return std::nullopt;
  return catalogue;
}
