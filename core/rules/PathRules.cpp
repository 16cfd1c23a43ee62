// The gravity walk: one implementation shared by the board, the editor, the solver and the generator.
#include "core/rules/PathRules.h"

namespace {

enum class Dir { None, Top, Bottom, Left, Right };

// Ids outside the catalogue (the unset -1 of a new record, or a damaged file) behave like an empty
// cell, so a bad grid ends the walk instead of reading past the flag table.
const TileFlags* flagsAt(std::span<const int> grid, int cell, std::span<const TileFlags> flagsById) {
  const int id = grid[static_cast<std::size_t>(cell)];
  if (id <= 0 || static_cast<std::size_t>(id) >= flagsById.size()) return nullptr;
  return &flagsById[static_cast<std::size_t>(id)];
}

}  // namespace

TracedPath tracePath(std::span<const int> grid, int N, int startCell, std::span<const TileFlags> flagsById) {
  TracedPath result;
  tracePathInto(grid, N, startCell, flagsById, result);
  return result;
}

void tracePathInto(std::span<const int> grid, int N, int startCell, std::span<const TileFlags> flagsById,
                   TracedPath& result) {
  result.complete = false;
  result.cells.clear();
  result.refused = -1;
  if (N <= 0 || grid.size() < static_cast<std::size_t>(N) * static_cast<std::size_t>(N)) return;
  if (startCell < 0 || startCell >= N * N) return;
  const TileFlags* current = flagsAt(grid, startCell, flagsById);
  if (current == nullptr) return;

  const int maxEntries = N * N;
  int cell = startCell;
  Dir last = Dir::None;
  result.cells.push_back(cell);

  while (true) {
    const int x = cell / N;
    const int y = cell % N;
    const TileFlags& t = *current;
    int nx = x;
    int ny = y;
    Dir step = Dir::None;
    // The first rule whose condition holds is the only one tried; its checks decide the walk.
    if (t.top && last != Dir::Bottom) {
      ny = y + 1;
      step = Dir::Top;
    } else if (t.bottom && last != Dir::Top) {
      ny = y - 1;
      step = Dir::Bottom;
    } else if (t.left && last != Dir::Right) {
      nx = x - 1;
      step = Dir::Left;
    } else if (t.right && last != Dir::Left) {
      nx = x + 1;
      step = Dir::Right;
    } else {
      return;
    }
    if (nx < 0 || nx >= N || ny < 0 || ny >= N) return;
    const int nextCell = nx * N + ny;
    result.refused = nextCell;
    const TileFlags* next = flagsAt(grid, nextCell, flagsById);
    if (next == nullptr) return;
    switch (step) {
      case Dir::Top:
        if (!next->bottom || !(t.isAccelero || t.isFinish)) return;
        break;
      case Dir::Bottom:
        if (!next->top || t.isAccelero) return;
        break;
      case Dir::Left:
        if (!next->right || t.isAccelero) return;
        break;
      case Dir::Right:
        if (!next->left || t.isAccelero) return;
        break;
      case Dir::None:
        return;
    }
    // A loop through side-opening boosters never reaches the finish; the table of N * N entries
    // is the bound that stops it.
    if (static_cast<int>(result.cells.size()) >= maxEntries) return;
    result.cells.push_back(nextCell);
    result.refused = -1;
    last = step;
    cell = nextCell;
    current = next;
    if (next->isFinish) {
      result.complete = true;
      return;
    }
  }
}
