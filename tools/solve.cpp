// pellway-solve: the fewest slides for each level file, one JSON line per file; --check also holds
// each file to its stored optimumMoves and Solution and fails naming the files that differ. Each
// line also carries the level's code, as a friend would be sent it.
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "core/rules/LevelCode.h"
#include "core/rules/TileCatalogueFlags.h"
#include "core/solver/LevelFiles.h"

namespace {

int usage() {
  std::cerr << "usage: pellway-solve [--check] [--catalogue FILE] [--jobs N] [--max-states N]\n"
               "                     [--max-seconds S] [--max-memory-mb M] FILE...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  std::string catalogue = assetsDirectory(PELLWAY_SOURCE_ASSETS) + "/tiles.json";
  int jobs = static_cast<int>(std::min(2u, std::max(1u, std::thread::hardware_concurrency())));
  SolverLimits limits;
  bool memorySet = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
      return argv[++i];
    };
    try {
      if (a == "--check") {
        check = true;
      } else if (a == "--catalogue") {
        catalogue = value();
      } else if (a == "--jobs") {
        jobs = std::max(1, std::stoi(value()));
      } else if (a == "--max-states") {
        limits.maxStates = std::stoull(value());
      } else if (a == "--max-seconds") {
        limits.maxSeconds = std::stod(value());
      } else if (a == "--max-memory-mb") {
        limits.maxMemoryBytes = std::stoull(value()) << 20;
        memorySet = true;
      } else if (a == "--help" || a == "-h") {
        return usage();
      } else if (!a.empty() && a[0] == '-') {
        std::cerr << "pellway-solve: unknown option " << a << "\n";
        return usage();
      } else {
        files.push_back(a);
      }
    } catch (const std::exception& e) {
      std::cerr << "pellway-solve: " << e.what() << "\n";
      return usage();
    }
  }
  if (files.empty()) return usage();
  // The memory bound is for the whole run, so parallel searches share it.
  if (!memorySet) limits.maxMemoryBytes /= static_cast<std::size_t>(jobs);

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
