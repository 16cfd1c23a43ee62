// Finding, reading and checking level files in bulk: shared by the solve tool, the level table,
// the level tests and the benchmark, so they all check the same way.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/rules/LevelData.h"
#include "core/solver/Solver.h"

struct FileCheck {
  std::string file;
  // Unset when the file could not be read or parsed.
  std::optional<LevelData> level;
  LevelCheck check;
};

// Solves every file, `jobs` files at a time; with compareStored each is also checked against its
// stored optimumMoves and Solution (checkLevel). Results come back in the order of `files`.
std::vector<FileCheck> checkFiles(const std::vector<std::string>& files, std::span<const TileFlags> flagsById,
                                  const SolverLimits& limits, int jobs, bool compareStored = true);

// Where the shipped assets are: $PELLWAY_ASSETS when set, else the given built-in folder.
std::string assetsDirectory(const std::string& builtIn);
