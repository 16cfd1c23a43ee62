// pellway-generate: makes a pack's level files from a seed (the same pack, seed and count always
// give the same files), or renumbers an existing pack's files into its climbing order. Either way
// the pack manifest next to the shipped files gets the new order as a new version, which is what
// moves a player's results onto the same levels' new numbers.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "core/rules/TileCatalogueFlags.h"
#include "core/solver/DailyPuzzle.h"
#include "core/solver/Generator.h"
#include "core/model/LevelNames.h"
#include "core/solver/LevelFiles.h"
#include "core/solver/PackOrderRecord.h"
#include "core/solver/PackRenumber.h"

namespace {

int usage() {
  std::cerr << "usage: pellway-generate --pack NAME --seed S --count N [--out DIR] [--catalogue FILE] [--jobs J]\n"
               "       pellway-generate --daily YYYY-MM-DD [--out DIR] [--catalogue FILE]\n"
               "       pellway-generate --reorder PACK [--assets DIR] [--catalogue FILE] [--jobs J]\n"
               "       pellway-generate --record-order [--assets DIR] [--catalogue FILE]\n"
               "packs:";
  for (const PackSettings& p : shippedPacks()) std::cerr << " " << p.name;
  std::cerr << "\n";
  return 2;
}

// Records the order the files of every shipped pack in `assets` are in now; false when it could not.
bool recordOrder(const std::string& assets, const TileCatalogueFlags& flags) {
  std::vector<std::pair<std::string, std::vector<std::string>>> packFiles;
  for (const PackSettings& p : shippedPacks())
    if (auto paths = packLevelPaths(assets, p.name); !paths.empty()) packFiles.emplace_back(p.name, std::move(paths));
  const std::string manifest = assets + "/Levels/packs.json";
  const PackOrderUpdate update = recordPackOrder(manifest, packFiles, flags.flags);
  if (!update.problem.empty()) {
    std::cerr << "pellway-generate: the pack order was not recorded: " << update.problem << "\n";
    return false;
  }
  std::cout << (update.added ? "pack order version " : "pack order unchanged, version ") << update.version << ": " << manifest
            << "\n";
  return true;
}

// Whether `out` is a pack folder of the shipped tree, whose manifest must follow its files.
bool isShippedPackFolder(const std::string& out, const std::string& assets, const std::string& pack) {
  std::error_code a, b;
  const auto here = std::filesystem::weakly_canonical(out, a);
  const auto shipped = std::filesystem::weakly_canonical(assets + "/Levels/" + pack, b);
  return !a && !b && here == shipped;
}

}  // namespace

int main(int argc, char** argv) {
  std::string packName;
  std::uint64_t seed = 0;
  int count = 0;
  std::string assets = assetsDirectory(PELLWAY_SOURCE_ASSETS);
  std::string out;
  std::string catalogue;
  std::string reorder;
  bool recordOnly = false;
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  bool seedSet = false;
  std::optional<CalendarDate> daily;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
      return argv[++i];
    };
    try {
      if (a == "--daily") {
        daily = parseDate(value());
        if (!daily) throw std::invalid_argument("--daily needs a date as YYYY-MM-DD");
      } else if (a == "--reorder") {
        reorder = value();
      } else if (a == "--record-order") {
        recordOnly = true;
      } else if (a == "--assets") {
        assets = value();
      } else if (a == "--pack") {
        packName = value();
      } else if (a == "--seed") {
        seed = std::stoull(value());
        seedSet = true;
      } else if (a == "--count") {
        count = std::stoi(value());
      } else if (a == "--out") {
        out = value();
      } else if (a == "--catalogue") {
        catalogue = value();
      } else if (a == "--jobs") {
        jobs = std::max(1, std::stoi(value()));
      } else {
        std::cerr << "pellway-generate: unknown argument " << a << "\n";
        return usage();
      }
    } catch (const std::exception& e) {
      std::cerr << "pellway-generate: " << e.what() << "\n";
      return usage();
    }
  }
  if (catalogue.empty()) catalogue = assets + "/tiles.json";
  if (recordOnly) {
    if (!reorder.empty() || daily || seedSet || count != 0 || !packName.empty() || !out.empty()) return usage();
    const auto flags = loadTileCatalogue(catalogue);
    if (!flags) {
      std::cerr << "pellway-generate: cannot read the tile catalogue " << catalogue << "\n";
      return 2;
    }
    return recordOrder(assets, *flags) ? 0 : 1;
  }
  if (!reorder.empty()) {
    if (findPack(reorder) == nullptr || daily || seedSet || count != 0 || !packName.empty() || !out.empty()) return usage();
    const auto flags = loadTileCatalogue(catalogue);
    if (!flags) {
      std::cerr << "pellway-generate: cannot read the tile catalogue " << catalogue << "\n";
      return 2;
    }
    if (packLevelPaths(assets, reorder).empty()) {
      std::cerr << "pellway-generate: no level files in " << assets << "/Levels/" << reorder << "\n";
      return 1;
    }
    const PackRenumbering r = renumberPack(packLevelPaths(assets, reorder), flags->flags, jobs);
    if (!r.problem.empty()) {
      std::cerr << "pellway-generate: " << r.problem << "\n";
      return 1;
    }
    for (std::size_t k = 0; k < r.keys.size(); ++k) {
      std::cout << levelFileName(reorder, static_cast<int>(k) + 1) << ": was " << r.previousNumbers[k] << ", "
                << r.keys[k].boardSize << "x" << r.keys[k].boardSize << " score " << r.keys[k].score << " optimum "
                << r.keys[k].optimum << "\n";
    }
    std::cout << (r.changed ? "renumbered " : "already in order, left alone: ") << assets << "/Levels/" << reorder << "\n";
    return recordOrder(assets, *flags) ? 0 : 1;
  }
  if (daily) {
    const auto flags = loadTileCatalogue(catalogue);
    if (!flags) {
      std::cerr << "pellway-generate: cannot read the tile catalogue " << catalogue << "\n";
      return 2;
    }
    const auto level = generateDaily(*daily, flags->flags);
    if (!level) {
      std::cerr << "pellway-generate: no level for " << dateText(*daily) << "\n";
      return 1;
    }
    if (out.empty()) out = ".";
    std::filesystem::create_directories(out);
    const std::string path = out + "/daily_" + dateText(*daily) + ".json";
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << toJson(level->level) << "\n";
    if (!file) {
      std::cerr << "pellway-generate: cannot write " << path << "\n";
      return 1;
    }
    std::cout << path << ": " << level->level.LevelGrid << "x" << level->level.LevelGrid << " optimum "
              << level->level.optimumMoves << " states " << level->solve.states << "\n";
    return 0;
  }
  const PackSettings* pack = findPack(packName);
  if (pack == nullptr || !seedSet || count < 1) return usage();
  if (out.empty()) out = assets + "/Levels/" + pack->name;

  const auto flags = loadTileCatalogue(catalogue);
  if (!flags) {
    std::cerr << "pellway-generate: cannot read the tile catalogue " << catalogue << "\n";
    return 2;
  }
  const auto levels = generatePack(*pack, seed, count, flags->flags, jobs);
  std::filesystem::create_directories(out);
  int number = 0;
  for (const GeneratedLevel& g : levels) {
    ++number;
    const std::string path = out + "/" + levelFileName(pack->name, number);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << toJson(g.level) << "\n";
    if (!file) {
      std::cerr << "pellway-generate: cannot write " << path << "\n";
      return 1;
    }
    std::cout << path << ": " << g.level.LevelGrid << "x" << g.level.LevelGrid << " optimum " << g.level.optimumMoves
              << " states " << g.solve.states << (g.hasBooster ? " booster" : "") << "\n";
  }
  // Files of an earlier, longer run would otherwise be read as part of the pack.
  for (int stale = number + 1; std::filesystem::remove(out + "/" + levelFileName(pack->name, stale)); ++stale) {
  }
  if (number < count) {
    std::cerr << "pellway-generate: made " << number << " of " << count << " levels\n";
    return 1;
  }
  if (isShippedPackFolder(out, assets, pack->name) && !recordOrder(assets, *flags)) return 1;
  return 0;
}
