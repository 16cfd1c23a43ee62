// The stored level record: what a level file holds, read and written as JSON with the members in
// file order. Plain data in the global namespace; the engine-facing Level nests it.
#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/rules/PathRules.h"

struct LevelData {
  // The move count the star rule measures against.
  int optimumMoves = 0;
  // N, the board side in cells.
  int LevelGrid = 5;
  // Tile ids by cell number x * N + y; N * N entries.
  std::vector<int> GridPos;
  // Pairs of (cell number, tile id) along the solved path, start first.
  std::vector<int> Solution;

  LevelData() : LevelData(5) {}
  explicit LevelData(int size) : LevelGrid(size), GridPos(static_cast<std::size_t>(size > 0 ? size * size : 0), -1) {}
};

// Board sides a level file may have: the sizes the editor offers. Anything else is refused before
// a single grid is made for it.
inline constexpr int kMinLevelSide = 4;
inline constexpr int kMaxLevelSide = 10;
// Bytes a level file may hold; the largest real one (10 x 10, pretty-printed) is under 4 KB.
inline constexpr std::size_t kMaxLevelFileBytes = 64 * 1024;

// Pretty-printed JSON with members optimumMoves, LevelGrid, GridPos, Solution in that order.
std::string toJson(const LevelData& level);

// Missing members keep the defaults of a new record; unknown members are ignored. Returns nothing
// when the text is not a JSON object or a member has the wrong type (numbers must be integers
// that fit an int: 4.7, 1e300 or 4294967300 are not read as something else).
std::optional<LevelData> levelDataFromJson(const std::string& text);

// A level file read and checked whole, or why it was refused.
struct LevelFileRead {
  std::optional<LevelData> level;
  // Empty exactly when level is set.
  std::string problem;
};

// The one door a level file comes in by, for the game, the editor and the level tools alike. A
// file passes when it is at most kMaxLevelFileBytes, all four members are present and integers,
// LevelGrid is within kMinLevelSide..kMaxLevelSide, GridPos holds exactly LevelGrid² ids known to
// the catalogue (0 = empty, -1 = not yet filled by the editor) with at most one start and one finish, optimumMoves is not negative,
// and Solution is (cell, tile id) pairs on the board with known, non-empty ids. flagsById[id] gives
// each known id's flags.
LevelFileRead readLevelFile(const std::string& text, std::span<const TileFlags> flagsById);
