// Which level stands at which number, for every version of the shipped packs. Results are stored
// by level number, so a version that reorders, inserts or removes levels needs the orders before
// it to move a player's results along: the manifest (assets/Levels/packs.json, written by the level
// tools, never by hand) keeps each version's list of level identities per pack. A level's identity
// is its start layout, which no renumbering touches; a level whose layout changes is a new level.
#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/rules/LevelData.h"

// 16 hex digits of a 64-bit FNV-1a over the board side and the start layout's cells.
std::string levelIdentity(const LevelData& level);

struct PackOrder {
  int version = 0;
  // Pack name -> identities by level number (entry 0 is level 1).
  std::map<std::string, std::vector<std::string>> packs;
  // The pack's list, or null when this version does not list it.
  const std::vector<std::string>* levelsOf(const std::string& pack) const;
};

struct PackManifest {
  // Oldest first, versions rising; the last is the order the shipped files are in.
  std::vector<PackOrder> orders;
  const PackOrder* current() const { return orders.empty() ? nullptr : &orders.back(); }
  const PackOrder* find(int version) const;
};

// Bounds a manifest must keep to be read at all: it is shipped content, but a bad copy must not
// make the start-up loop or allocate without end.
inline constexpr std::size_t kMaxPackOrders = 1000;
inline constexpr std::size_t kMaxPacksPerOrder = 64;
inline constexpr std::size_t kMaxLevelsPerPack = 10000;

// Nothing (and `why`) when the text is not a manifest: versions must be positive and rising, an
// identity a non-empty string of at most 64 characters, and no identity twice in one pack.
std::optional<PackManifest> parsePackManifest(const std::string& text, std::string* why = nullptr);
// One pack to a line, so a new version shows in a diff as the packs it changed.
std::string writePackManifest(const PackManifest& manifest);
