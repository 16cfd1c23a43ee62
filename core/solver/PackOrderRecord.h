// Keeps the pack manifest (core/rules/PackManifest.h) in step with the level files: the level tools
// call it after they renumber, add or remove levels, and it adds a version when the files' order is
// not the manifest's last. Nothing is written when a file cannot be read or two levels of a pack
// share a start layout (their results could not be told apart).
#pragma once
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/rules/PathRules.h"

struct PackOrderUpdate {
  // Empty when it worked; otherwise what stopped it, and the manifest was left as it was.
  std::string problem;
  int version = 0;     // the manifest's last version afterwards
  bool added = false;  // whether that version is new
};

// `packFiles`: each shipped pack's level files, level 1 first. The manifest's packs are exactly
// these; a pack not given is not in the new version.
PackOrderUpdate recordPackOrder(const std::string& manifestPath,
                                const std::vector<std::pair<std::string, std::vector<std::string>>>& packFiles,
                                std::span<const TileFlags> flagsById);
