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

#include "app/CommandLine.h"
#include "core/rules/TileCatalogueFlags.h"
#include "core/solver/DailyPuzzle.h"
#include "core/solver/Generator.h"
#include "core/model/LevelNames.h"
#include "core/solver/LevelFiles.h"
#include "core/solver/PackOrderRecord.h"
#include "core/solver/PackRenumber.h"

namespace {

// Records the order the files of every shipped pack in `assets` are in now; false when it could not.
bool recordOrder(const std::string& assets, const TileCatalogueFlags& flags) {
  // A pack without level files is left out rather than passed on with an empty list, so
  // recordPackOrder sees only packs whose files were found, in the order of shippedPacks. The
  // paths are moved because the list is not needed again after the test for emptiness.
  std::vector<std::pair<std::string, std::vector<std::string>>> packFiles;
  for (const PackSettings& p : shippedPacks())
    if (auto paths = packLevelPaths(assets, p.name); !paths.empty()) packFiles.emplace_back(p.name, std::move(paths));
  const std::string manifest = assets + "/Levels/packs.json";
  // Failure comes back as text in `problem`, not as an exception, and an empty text means success.
  // `version` is printed only after that test.
  const PackOrderUpdate update = recordPackOrder(manifest, packFiles, flags.flags);
  if (!update.problem.empty()) {
    std::cerr << "pellway-generate: the pack order was not recorded: " << update.problem << "\n";
    return false;
  }
  std::cout << (update.added ? "pack order version " : "pack order unchanged, version ") << update.version << ": "
            << manifest << "\n";
  return true;
}

// Whether `out` is a pack folder of the shipped tree, whose manifest must follow its files.
bool isShippedPackFolder(const std::string& out, const std::string& assets, const std::string& pack) {
  // weakly_canonical resolves links and dot segments, so two spellings of one folder, such as `x`
  // and `./y/../x`, compare equal. The overloads with an error code do not throw, and an error on
  // either side counts as "not the shipped folder", which leaves the manifest alone. main asks
  // after it has created `out`, so the folder exists by then.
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
  // Only a default, which --assets may replace. Paths built from it, such as the catalogue and the
  // pack folder, must therefore be worked out after the command line is read.
  std::string assets = assetsDirectory(PELLWAY_SOURCE_ASSETS);
  std::string out;
  std::string catalogue;
  std::string reorder;
  std::string dailyText;
  bool recordOnly = false;
  // hardware_concurrency may return 0 when the count is unknown. The lower bound of 1 matters
  // because the check on --jobs looks at a typed value, not at this default.
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::string packNames;
  for (const PackSettings& p : shippedPacks()) packNames += (packNames.empty() ? "" : ", ") + p.name;
  CLI::App app(
      "Makes a pack's level files from a seed (the same pack, seed and count always give the same\n"
      "files), the day's puzzle of a date, or renumbers a pack's files into its climbing order; the\n"
      "pack manifest next to the shipped files records each new order:\n"
      "  pellway-generate --pack NAME --seed S --count N [--out DIR] [--catalogue FILE] [--jobs J]\n"
      "  pellway-generate --daily YYYY-MM-DD [--out DIR] [--catalogue FILE]\n"
      "  pellway-generate --reorder PACK [--assets DIR] [--catalogue FILE] [--jobs J]\n"
      "  pellway-generate --record-order [--assets DIR] [--catalogue FILE]",
      "pellway-generate");
  app.footer("Packs: " + packNames);
  // A CLI11 validator returns an empty string to accept a value and an error message to refuse it.
  // --pack and --reorder share this one, and because of it main can use the result of findPack
  // further down without testing for null.
  auto packCheck = CLI::Validator(
      [](std::string& v) -> std::string { return findPack(v) ? "" : "no pack named \"" + v + "\""; }, "");
  CLI::Option* pack = app.add_option("--pack", packName, "the pack to make")->type_name("NAME")->check(packCheck);
  CLI::Option* seedOption = app.add_option("--seed", seed, "the seed")->type_name("S");
  CLI::Option* countOption =
      app.add_option("--count", count, "levels to make")->type_name("N")->check(finiteAtLeast(1));
  CLI::Option* dailyOption = app.add_option("--daily", dailyText, "the day's puzzle of that date")
                                 ->type_name("YYYY-MM-DD")
                                 ->check(CLI::Validator(
                                     [](std::string& v) -> std::string {
                                       // The date is only tested here and its parsed value is
                                       // dropped. main parses the same text again with the same
                                       // function, so an accepted --daily gives a date there too.
                                       return parseDate(v) ? "" : "wants a date as YYYY-MM-DD, not \"" + v + "\"";
                                     },
                                     ""));
  CLI::Option* reorderOption =
      app.add_option("--reorder", reorder, "renumber the shipped pack's files")->type_name("PACK")->check(packCheck);
  CLI::Option* recordOption =
      app.add_flag("--record-order", recordOnly, "record the order the shipped packs' files are in now");
  CLI::Option* outOption = app.add_option("--out", out, "folder to write (default the pack's, or .)")->type_name("DIR");
  app.add_option("--assets", assets, "assets folder (default the source tree's)")->type_name("DIR");
  app.add_option("--catalogue", catalogue, "tile catalogue (default the assets folder's)")->type_name("FILE");
  CLI::Option* jobsOption =
      app.add_option("--jobs", jobs, "levels searched at once")->type_name("J")->check(finiteAtLeast(1));
  // The ways of running exclude each other; each names what it needs.
  dailyOption->excludes(pack)
      ->excludes(seedOption)
      ->excludes(countOption)
      ->excludes(reorderOption)
      ->excludes(jobsOption);
  // CLI11 applies an exclusion in both directions, so naming each pair once is enough, whichever
  // option comes first. --out is refused because renumbering works on the files under the assets
  // folder and nowhere else.
  reorderOption->excludes(pack)->excludes(seedOption)->excludes(countOption)->excludes(outOption);
  recordOption->excludes(pack)
      ->excludes(seedOption)
      ->excludes(countOption)
      ->excludes(outOption)
      ->excludes(dailyOption)
      ->excludes(reorderOption);
  // Together these three rules make --pack, --seed and --count all or nothing. For example, --seed
  // 7 alone is refused, and so is --pack with a seed but no count.
  pack->needs(seedOption)->needs(countOption);
  seedOption->needs(pack);
  countOption->needs(pack);
  // A status in hand means the run ends here with that exit code; an empty one means carry on.
  if (auto status = readCommandLine(app, argc, argv)) return *status;
  // The exclusions stop two modes from being mixed but do not demand one, so a run with no mode is
  // caught here. Exit code 2 is kept for a run that cannot start (bad usage or no readable
  // catalogue), and 1 for work that failed.
  if (!pack->count() && !dailyOption->count() && !reorderOption->count() && !recordOnly) {
    std::cerr << "pellway-generate: say what to make: --pack, --daily, --reorder or --record-order (--help lists the "
                 "options)\n";
    return 2;
  }
  const std::optional<CalendarDate> daily = dailyOption->count() ? parseDate(dailyText) : std::nullopt;
  // Filled in after parsing so that the default follows --assets: with --assets a and no
  // --catalogue it becomes a/tiles.json.
  if (catalogue.empty()) catalogue = assets + "/tiles.json";
  if (recordOnly) {
    const auto flags = loadTileCatalogue(catalogue);
    if (!flags) {
      std::cerr << "pellway-generate: cannot read the tile catalogue " << catalogue << "\n";
      return 2;
    }
    return recordOrder(assets, *flags) ? 0 : 1;
  }
  if (!reorder.empty()) {
    const auto flags = loadTileCatalogue(catalogue);
    if (!flags) {
      std::cerr << "pellway-generate: cannot read the tile catalogue " << catalogue << "\n";
      return 2;
    }
    // Tested first so that an empty or misnamed folder is reported with its path, before
    // renumberPack is called.
    if (packLevelPaths(assets, reorder).empty()) {
      std::cerr << "pellway-generate: no level files in " << assets << "/Levels/" << reorder << "\n";
      return 1;
    }
    const PackRenumbering r = renumberPack(packLevelPaths(assets, reorder), flags->flags, jobs);
    if (!r.problem.empty()) {
      std::cerr << "pellway-generate: " << r.problem << "\n";
      return 1;
    }
    // `keys` and `previousNumbers` share an index that starts at 0 while level numbers start at 1.
    // With k = 2 and previousNumbers[2] = 5, the line says that level 3 was 5.
    for (std::size_t k = 0; k < r.keys.size(); ++k) {
      std::cout << levelFileName(reorder, static_cast<int>(k) + 1) << ": was " << r.previousNumbers[k] << ", "
                << r.keys[k].boardSize << "x" << r.keys[k].boardSize << " score " << r.keys[k].score << " optimum "
                << r.keys[k].optimum << "\n";
    }
    std::cout << (r.changed ? "renumbered " : "already in order, left alone: ") << assets << "/Levels/" << reorder
              << "\n";
    // The order is recorded even when no file changed, so running --reorder again after the
    // manifest could not be written gives it another chance without renumbering anything.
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
    // A daily puzzle belongs to no pack, so it defaults to the current folder and this mode
    // returns without touching the manifest.
    if (out.empty()) out = ".";
    std::filesystem::create_directories(out);
    const std::string path = out + "/daily_" + dateText(*daily) + ".json";
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << toJson(level->level) << "\n";
    // A failed open sets the stream's fail state and writing does not clear it, so this one test
    // after the write also covers the open.
    if (!file) {
      std::cerr << "pellway-generate: cannot write " << path << "\n";
      return 1;
    }
    std::cout << path << ": " << level->level.LevelGrid << "x" << level->level.LevelGrid << " optimum "
              << level->level.optimumMoves << " states " << level->solve.states << "\n";
    return 0;
  }
  const PackSettings* settings = findPack(packName);
  // Without --out the shipped pack's own files are overwritten, and the check at the end then
  // records their order.
  if (out.empty()) out = assets + "/Levels/" + settings->name;

  const auto flags = loadTileCatalogue(catalogue);
  if (!flags) {
    std::cerr << "pellway-generate: cannot read the tile catalogue " << catalogue << "\n";
    return 2;
  }
  // The result may hold fewer than `count` levels. The catalogue is read before this, so an
  // unreadable one ends the run before any folder is made.
  const auto levels = generatePack(*settings, seed, count, flags->flags, jobs);
  std::filesystem::create_directories(out);
  // Counts the files written, and after the loop is the number of the last one. The removal of
  // leftovers starts just above it, and the shortfall test compares it with `count`.
  int number = 0;
  for (const GeneratedLevel& g : levels) {
    ++number;
    const std::string path = out + "/" + levelFileName(settings->name, number);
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
  for (int stale = number + 1; std::filesystem::remove(out + "/" + levelFileName(settings->name, stale)); ++stale) {}
  // A short pack keeps the files it has but returns before the manifest is updated. With 38 levels
  // made of 40, files 1 to 38 stay, the exit code is 1 and no new order is recorded.
  if (number < count) {
    std::cerr << "pellway-generate: made " << number << " of " << count << " levels\n";
    return 1;
  }
  // Writing to any other folder leaves the manifest as it was. The order is read back from disk,
  // so this must come after the files are written and the leftovers removed.
  if (isShippedPackFolder(out, assets, settings->name) && !recordOrder(assets, *flags)) return 1;
  return 0;
}
