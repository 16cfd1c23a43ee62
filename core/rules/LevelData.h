// The stored level record: what a level file holds, read and written as JSON with the members in
// file order. Plain data in the global namespace; the engine-facing Level nests it.
#pragma once
#include <optional>
#include <string>
#include <vector>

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
  explicit LevelData(int size)
      : LevelGrid(size), GridPos(static_cast<std::size_t>(size > 0 ? size * size : 0), -1) {}
};

// Pretty-printed JSON with members optimumMoves, LevelGrid, GridPos, Solution in that order.
std::string toJson(const LevelData& level);

// Missing members keep the defaults of a new record; unknown members are ignored. Returns nothing
// when the text is not a JSON object or a member has the wrong type.
std::optional<LevelData> levelDataFromJson(const std::string& text);
