// JSON form of the level record, shared by the game, the editor and the level tools.
#include "core/rules/LevelData.h"

#include <climits>
#include <nlohmann/json.hpp>

namespace {

// Only true integers that fit an int; nlohmann would otherwise truncate 4.7 to 4 and wrap
// 4294967300 to 4.
bool intOf(const nlohmann::json& v, int& out) {
  // Unsigned values are tested in their own type first, because one above the signed 64-bit range
  // would turn negative if read as std::int64_t and could slip past the bounds below.
  if (v.is_number_unsigned()) {
    if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)) return false;
    out = static_cast<int>(v.get<std::uint64_t>());
    return true;
  }
  if (!v.is_number_integer()) return false;
  const auto n = v.get<std::int64_t>();
  if (n < INT_MIN || n > INT_MAX) return false;
  out = static_cast<int>(n);
  return true;
}

// Gathers the numbers in a list of its own and hands it over at the end, so out is unchanged when
// an entry is refused.
bool intsOf(const nlohmann::json& v, std::vector<int>& out) {
  if (!v.is_array()) return false;
  std::vector<int> values;
  values.reserve(v.size());
  for (const auto& e : v) {
    int n = 0;
    if (!intOf(e, n)) return false;
    values.push_back(n);
  }
  out = std::move(values);
  return true;
}

LevelFileRead refused(std::string why) { return LevelFileRead{std::nullopt, std::move(why)}; }

}  // namespace

std::string toJson(const LevelData& level) {
  // ordered_json keeps the members in insertion order, which is the order the file format fixes.
  nlohmann::ordered_json j;
  // The order of these four assignments is the order in the file; the readers look members up by
  // name and do not depend on it.
  j["optimumMoves"] = level.optimumMoves;
  j["LevelGrid"] = level.LevelGrid;
  j["GridPos"] = level.GridPos;
  j["Solution"] = level.Solution;
  return j.dump(4);
}

std::optional<LevelData> levelDataFromJson(const std::string& text) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  // Text that does not parse yields a discarded value instead of an exception, and that is not an
  // object either, so this one test covers both.
  if (!j.is_object()) return std::nullopt;
  LevelData level;
  // Each member is read on its own, without comparing them: a record with LevelGrid 6 and no
  // GridPos keeps the 25 default cells. readLevelFile is the reader that holds side and cell count
  // together.
  if (auto it = j.find("optimumMoves"); it != j.end() && !intOf(*it, level.optimumMoves)) return std::nullopt;
  if (auto it = j.find("LevelGrid"); it != j.end() && !intOf(*it, level.LevelGrid)) return std::nullopt;
  if (auto it = j.find("GridPos"); it != j.end() && !intsOf(*it, level.GridPos)) return std::nullopt;
  if (auto it = j.find("Solution"); it != j.end() && !intsOf(*it, level.Solution)) return std::nullopt;
  return level;
}

LevelFileRead readLevelFile(const std::string& text, std::span<const TileFlags> flagsById) {
  // Sizes are settled before anything is built from them: a short file must not make a huge grid.
  if (text.size() > kMaxLevelFileBytes)
    return refused("the file has " + std::to_string(text.size()) + " bytes, more than the " +
                   std::to_string(kMaxLevelFileBytes) + " a level may hold");
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return refused("not valid JSON");
  if (!j.is_object()) return refused("not a JSON object");
  // Returns a pointer into j, or null when the member is absent. The loop after it refuses a file
  // lacking one of the four, so the dereferences further down cannot meet null.
  auto member = [&j](const char* name) -> const nlohmann::json* {
    auto it = j.find(name);
    return it == j.end() ? nullptr : &*it;
  };
  for (const char* name : {"optimumMoves", "LevelGrid", "GridPos", "Solution"})
    if (!member(name)) return refused(std::string(name) + " is missing");

  int side = 0;
  if (!intOf(*member("LevelGrid"), side)) return refused("LevelGrid is not an integer");
  // Checked before the side is squared or a grid is made from it, which keeps cells within
  // 16..100.
  if (side < kMinLevelSide || side > kMaxLevelSide)
    return refused("LevelGrid is " + std::to_string(side) + ", outside " + std::to_string(kMinLevelSide) + ".." +
                   std::to_string(kMaxLevelSide));
  const std::size_t cells = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);

  LevelData level(side);
  if (!intOf(*member("optimumMoves"), level.optimumMoves)) return refused("optimumMoves is not an integer");
  if (level.optimumMoves < 0) return refused("optimumMoves is negative");

  const nlohmann::json& grid = *member("GridPos");
  if (!grid.is_array()) return refused("GridPos is not a list");
  // The count is compared on the parsed array, before its entries are copied. A side of 5 needs
  // exactly 25.
  if (grid.size() != cells)
    return refused("GridPos has " + std::to_string(grid.size()) + " entries, expected " + std::to_string(cells));
  if (!intsOf(grid, level.GridPos)) return refused("GridPos holds something other than integers");
  // The catalogue's length sets the limit: with 12 flags, ids 0..11 are known. The tests for a
  // negative id and for the end both come before flagsById is indexed.
  auto known = [&flagsById](int id) { return id >= 0 && static_cast<std::size_t>(id) < flagsById.size(); };
  int starts = 0;
  int finishes = 0;
  for (std::size_t cell = 0; cell < cells; ++cell) {
    const int id = level.GridPos[cell];
    // -1 is a cell the editor has not filled yet (a new record holds them); it reads as empty.
    if (id == -1) continue;
    // Empty cells pass even with an empty catalogue, while a negative id other than -1 is refused
    // here.
    if (id != 0 && !known(id))
      return refused("cell " + std::to_string(cell) + " holds unknown tile id " + std::to_string(id));
    if (id == 0) continue;
    starts += flagsById[static_cast<std::size_t>(id)].isStart ? 1 : 0;
    finishes += flagsById[static_cast<std::size_t>(id)].isFinish ? 1 : 0;
  }
  // More than one is refused but none is accepted, so a board still being edited can be read.
  if (starts > 1) return refused("the board has " + std::to_string(starts) + " start tiles");
  if (finishes > 1) return refused("the board has " + std::to_string(finishes) + " finish tiles");

  const nlohmann::json& solution = *member("Solution");
  if (!solution.is_array()) return refused("Solution is not a list");
  // A path passes each cell at most once, so a longer list cannot be a path of this board.
  if (solution.size() > 2 * cells)
    return refused("Solution has " + std::to_string(solution.size()) + " entries, more than a " + std::to_string(side) +
                   "x" + std::to_string(side) + " board's path");
  // Must come before the loop below, which reads entry k + 1 with each k.
  if (solution.size() % 2 != 0) return refused("Solution has an odd number of entries");
  if (!intsOf(solution, level.Solution)) return refused("Solution holds something other than integers");
  // Walks the list pair by pair: 0, 3, 1, 5 means tile 3 on cell 0, then tile 5 on cell 1. The
  // range of each cell and id is tested, not whether the cells follow one another.
  for (std::size_t k = 0; k < level.Solution.size(); k += 2) {
    const int cell = level.Solution[k];
    const int id = level.Solution[k + 1];
    if (cell < 0 || static_cast<std::size_t>(cell) >= cells)
      return refused("Solution names cell " + std::to_string(cell) + ", off the board");
    // Unlike in GridPos, 0 is refused here, as a path runs over tiles and not over empty cells.
    if (id == 0 || !known(id)) return refused("Solution names unknown tile id " + std::to_string(id));
  }
  return LevelFileRead{std::move(level), {}};
}
