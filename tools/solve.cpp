// pellway-solve: the fewest slides for each level file, one JSON line per file; --check also holds
// each file to its stored optimumMoves and Solution and fails naming the files that differ. Each
// line also carries the level's code, as a friend would be sent it.
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "core/rules/LevelCode.h"
#include "core/rules/TileCatalogueFlags.h"
#include "core/solver/LevelFiles.h"

int main(int argc, char** argv) {
  bool check = false;
  std::string catalogue = assetsDirectory(PELLWAY_SOURCE_ASSETS) + "/tiles.json";
  int jobs = static_cast<int>(std::min(2u, std::max(1u, std::thread::hardware_concurrency())));
  SolverLimits limits;
  std::size_t memoryMb = 0;
  std::vector<std::string> files;
  CLI::App app("The fewest slides for each level file, one JSON line per file.", "pellway-solve");
  app.add_flag("--check", check, "also hold each file to its stored optimumMoves and Solution");
  app.add_option("--catalogue", catalogue, "tile catalogue")->type_name("FILE");
  app.add_option("--jobs", jobs, "files searched at once")->type_name("N")->check(finiteAtLeast(1));
  app.add_option("--max-states", limits.maxStates, "give up a search past N states")->type_name("N");
  app.add_option("--max-seconds", limits.maxSeconds, "give up a search past S seconds")
      ->type_name("S")
      ->check(finiteAtLeast(0));
  const CLI::Option* memory =
      app.add_option("--max-memory-mb", memoryMb, "memory for the whole run (default the solver's, shared by the jobs)")
          ->type_name("M");
  // Not required() in CLI11's sense: that check would come before a stray option's and hide it.
  app.add_option("FILE", files, "level files (at least one)");
  if (auto status = readCommandLine(app, argc, argv)) return *status;
  if (files.empty()) {
    std::cerr << "pellway-solve: no level FILE given (--help lists the options)\n";
    return 2;
  }
  // The memory bound is for the whole run, so parallel searches share it.
  if (memory->count() > 0)
    limits.maxMemoryBytes = memoryMb << 20;
  else
    limits.maxMemoryBytes /= static_cast<std::size_t>(jobs);

  const auto flags = loadTileCatalogue(catalogue);
  if (!flags) {
    std::cerr << "pellway-solve: cannot read the tile catalogue " << catalogue << "\n";
    return 2;
  }
  const auto results = checkFiles(files, flags->flags, limits, jobs, check);
  int failures = 0;
  for (const FileCheck& r : results) {
    nlohmann::ordered_json line;
    line["file"] = r.file;
    const SolveResult& s = r.check.result;
    if (s.status == SolveStatus::Solved) {
      line["optimum"] = s.optimum;
    } else {
      line["optimum"] = nullptr;
    }
    nlohmann::json moves = nlohmann::json::array();
    for (const SolveMove& m : s.moves) moves.push_back({m.fromX, m.fromY, m.toX, m.toY});
    line["moves"] = moves;
    line["states"] = s.states;
    // The code a player would send for this level, where the level can be written as one.
    if (r.level)
      if (const auto code = encodeLevelCode(*r.level)) line["code"] = *code;
    if (!r.check.ok) line["error"] = r.check.problem;
    std::cout << line.dump() << "\n";
    if (!r.check.ok) {
      ++failures;
      std::cerr << r.file << ": " << r.check.problem << "\n";
    }
  }
  std::cout.flush();
  return failures == 0 ? 0 : 1;
}
