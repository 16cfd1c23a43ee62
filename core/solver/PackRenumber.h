// Puts an existing pack's files back in its climbing order (core/solver/LevelOrder.h) without
// touching any level: each file's bytes move whole to their new number. Packs made before the
// generator numbered by difficulty, or edited by hand since, are brought in line this way instead
// of being regenerated, which would change the levels themselves.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "core/rules/PathRules.h"
#include "core/solver/LevelOrder.h"

struct PackRenumbering {
  // Empty when it worked; otherwise what stopped it, and no file was changed.
  std::string problem;
  // Entry k: the number level k + 1 had before (1-based), and its measure.
  std::vector<int> previousNumbers;
  std::vector<LevelOrderKey> keys;
  // Whether any file was rewritten (a pack already in order is left alone).
  bool changed = false;
};

// `paths` are a pack's files in their present order (level 1 first). Reads them all, measures
// every level (`jobs` at a time) and rewrites the
// same paths in the new order.
PackRenumbering renumberPack(const std::vector<std::string>& paths, std::span<const TileFlags> flagsById, int jobs);
