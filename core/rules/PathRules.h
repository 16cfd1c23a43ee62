// The gravity rules of the pipe, free of any engine: the board controller, the editor, the solver
// and the generator all trace paths through this one function.
#pragma once
#include <span>
#include <string>
#include <vector>

// A tile's flags as the catalogue defines them (the Tile component carries the same fields).
struct TileFlags {
  bool movable = true;
  bool isStart = false;
  bool isFinish = false;
  bool top = false;
  bool left = false;
  bool right = false;
  bool bottom = false;
  bool isAccelero = false;
};

// Result of one walk from the start tile.
struct TracedPath {
  bool complete = false;
  // Cell numbers (x * N + y) of the tiles passed, start first; the finish last when complete.
  std::vector<int> cells;
  // The cell past the last one that the walk looked at and could not enter; -1 when complete or
  // when the walk ran off the board or out of openings. With `cells` it is every cell the walk
  // read, so a board changed elsewhere walks the same (the solver traces only boards it must).
  int refused = -1;
};

// Walks from startCell through grid (tile ids by cell number x * N + y, 0 = empty) under the
// gravity rules: openings tried top, bottom, left, right, skipping the side the ball came in
// through; up only out of a booster or the finish; boosters leave only upward. flagsById[id] gives
// each id's flags. The walk ends incomplete when it would need more than N * N tiles.
TracedPath tracePath(std::span<const int> grid, int N, int startCell, std::span<const TileFlags> flagsById);

// The same walk into a caller's record, reusing its storage: the solver traces every layout it
// meets, and a fresh vector per trace was a large share of its time.
void tracePathInto(std::span<const int> grid, int N, int startCell, std::span<const TileFlags> flagsById,
                   TracedPath& out);
