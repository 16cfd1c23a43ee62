#include "app/scenes/StartupReadAhead.h"

#include <future>
#include <system_error>

#include "localization/CultureDate.h"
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

void readStartupAhead(const std::string& assetsRoot, const std::string& culture) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A page without threads gains nothing by reading ahead (the start-up scene reads the same in
  // place), and there the read-ahead kept the page from ever drawing its first frame.
  (void)assetsRoot;
  (void)culture;
  return;
#endif
  Ahead& a = pending();
  if (a.catalogue.valid()) a.catalogue.wait();
  a = Ahead{};
  try {
    a.catalogue = std::async(std::launch::async, [assetsRoot, culture]() -> std::optional<nlohmann::json> {
      Localization::PrepareGeneralDate(culture);
      if (assetsRoot.empty()) return std::nullopt;
      const std::optional<std::string> text = plat::FileResources(assetsRoot).readText("tiles");
      if (!text) return std::nullopt;
      return nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    });
    a.root = assetsRoot;
  } catch (const std::system_error&) {
    // No thread to spare: the start-up scene does all of it in place, as it would anyway.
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
