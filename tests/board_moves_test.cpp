// The moves kept on a board: slides only where the slide rules allow them, each recorded, and
// undo putting back exactly the board before it, or nothing where the board no longer shows it;
// and the live board that owns its cells: loaded from a record, resized, written back.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "core/rules/Board.h"
#include "core/rules/BoardMoves.h"

namespace {

constexpr int kPipe = 1;   // movable
constexpr int kRock = 2;   // fixed
constexpr int kCrate = 3;  // movable

const std::vector<TileFlags>& flags() {
  static const std::vector<TileFlags> byId = [] {
    std::vector<TileFlags> f(4);
    f[kRock].movable = false;
    return f;
  }();
  return byId;
}

// 3 x 3, cell x * 3 + y:   y=2 | P C R
//                          y=1 | . . .
//                          y=0 | R . .
std::vector<int> board() {
  std::vector<int> g(9, 0);
  g[0 * 3 + 2] = kPipe;
  g[1 * 3 + 2] = kCrate;
  g[2 * 3 + 2] = kRock;
  g[0 * 3 + 0] = kRock;
  return g;
}

struct SlideCase {
  const char* what;
  int fromX, fromY, toX, toY;
  bool allowed;
};
void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.what; }

class SlideTest : public ::testing::TestWithParam<SlideCase> {};

TEST_P(SlideTest, MovesOnlyIntoTheEmptyNeighbour) {
  const SlideCase& c = GetParam();
  std::vector<int> grid = board();
  const std::vector<int> before = grid;
  BoardMoves moves;
  EXPECT_EQ(moves.slide(grid, 3, c.fromX, c.fromY, c.toX, c.toY, flags()), c.allowed);
  if (!c.allowed) {
    EXPECT_EQ(grid, before) << "a refused slide leaves the board as it was";
    EXPECT_TRUE(moves.empty());
    return;
  }
  const int tid = before[static_cast<std::size_t>(c.fromX * 3 + c.fromY)];
  EXPECT_EQ(grid[static_cast<std::size_t>(c.toX * 3 + c.toY)], tid);
  EXPECT_EQ(grid[static_cast<std::size_t>(c.fromX * 3 + c.fromY)], 0);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves.top(), BoardMove(c.fromX, c.fromY, c.toX, c.toY, tid));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlideTest,
    ::testing::Values(SlideCase{"crate_down_into_the_gap", 1, 2, 1, 1, true}, SlideCase{"pipe_down", 0, 2, 0, 1, true},
                      SlideCase{"onto_a_tile", 0, 2, 1, 2, false}, SlideCase{"two_cells_at_once", 1, 2, 1, 0, false},
                      SlideCase{"diagonal", 1, 2, 0, 1, false}, SlideCase{"fixed_tile_into_a_gap", 0, 0, 1, 0, false},
                      SlideCase{"fixed_tile_next_to_a_gap", 2, 2, 2, 1, false},
                      SlideCase{"empty_cell_as_a_tile", 2, 0, 2, 1, false},
                      SlideCase{"off_the_side", 0, 2, -1, 2, false}, SlideCase{"off_the_top", 0, 2, 0, 3, false},
                      SlideCase{"in_place", 1, 2, 1, 2, false}),
    [](const auto& info) { return info.param.what; });

TEST(BoardUndo, TakesSlidesBackNewestFirstToTheExactBoard) {
  std::vector<int> grid = board();
  const std::vector<int> start = grid;
  BoardMoves moves;
  ASSERT_TRUE(moves.slide(grid, 3, 1, 2, 1, 1, flags()));  // crate down
  const std::vector<int> afterOne = grid;
  ASSERT_TRUE(moves.slide(grid, 3, 0, 2, 1, 2, flags()));  // pipe right, where the crate was
  ASSERT_TRUE(moves.slide(grid, 3, 1, 1, 0, 1, flags()));  // crate left

  auto undone = moves.undo(grid, 3);
  ASSERT_TRUE(undone);
  EXPECT_TRUE(undone->restored);
  EXPECT_EQ(undone->move, BoardMove(1, 1, 0, 1, kCrate));
  ASSERT_TRUE(moves.undo(grid, 3));
  EXPECT_EQ(grid, afterOne);
  ASSERT_TRUE(moves.undo(grid, 3));
  EXPECT_EQ(grid, start);
  EXPECT_TRUE(moves.empty());
  EXPECT_FALSE(moves.undo(grid, 3)) << "nothing left to take back";
  EXPECT_EQ(grid, start);
}

// The editor changes tiles and the grid's size between slides: a move the board no longer shows is
// dropped without touching a tile.
TEST(BoardUndo, ABoardChangedSinceTheSlideKeepsItsTiles) {
  struct Change {
    const char* what;
    void (*apply)(std::vector<int>& grid, int& n);
  };
  const Change changes[] = {
      {"tile replaced where the slide ended", [](std::vector<int>& g, int&) { g[1 * 3 + 1] = kPipe; }},
      {"cell the tile left filled", [](std::vector<int>& g, int&) { g[1 * 3 + 2] = kPipe; }},
      // (1, 1) still holds the crate; the cell it came from is gone.
      {"grid shrunk past the slide",
       [](std::vector<int>& g, int& n) {
         n = 2;
         g = {kRock, 0, 0, kCrate};
       }},
  };
  for (const Change& c : changes) {
    std::vector<int> grid = board();
    int n = 3;
    BoardMoves moves;
    ASSERT_TRUE(moves.slide(grid, n, 1, 2, 1, 1, flags()));  // crate down
    c.apply(grid, n);
    const std::vector<int> changed = grid;
    auto undone = moves.undo(grid, n);
    ASSERT_TRUE(undone) << c.what;
    EXPECT_FALSE(undone->restored) << c.what;
    EXPECT_EQ(undone->move, BoardMove(1, 2, 1, 1, kCrate)) << c.what;
    EXPECT_EQ(grid, changed) << c.what;
    EXPECT_TRUE(moves.empty()) << c.what;
  }
}

// The board loads a record by cell number, and a list shorter than its square reads as empty
// cells instead of past its end; what it writes back is its own cells and side, not the record's.
TEST(LiveBoard, LoadsByCellNumberAndWritesItsOwnCells) {
  LevelData record(3);
  record.GridPos = board();
  Board b;
  b.setCatalogue(flags());
  b.load(record);
  ASSERT_EQ(b.size(), 3);
  EXPECT_EQ(b.at(0, 2), kPipe);
  EXPECT_EQ(b.at(2, 2), kRock);
  EXPECT_TRUE(b.isFree(1, 1));
  EXPECT_FALSE(b.isFree(1, 2));
  EXPECT_FALSE(b.isFree(3, 0)) << "off the board is not a free cell";

  ASSERT_TRUE(b.slide(1, 2, 1, 1));
  EXPECT_FALSE(b.slide(0, 0, 1, 0)) << "the board's catalogue keeps the rock fixed";
  EXPECT_EQ(record.GridPos, board()) << "a slide changes the live board, never the record it came from";
  LevelData written = record;
  b.writeTo(written);
  EXPECT_EQ(written.GridPos[1 * 3 + 1], kCrate);
  EXPECT_EQ(written.GridPos[1 * 3 + 2], 0);
  ASSERT_TRUE(b.undo());
  EXPECT_EQ(b.cells(), board());

  LevelData shortList(3);
  shortList.GridPos = {kPipe, kCrate, kRock, kPipe, kCrate, kRock, kPipe, kCrate};  // 8 of 9 cells
  b.load(shortList);
  EXPECT_TRUE(b.moves().empty()) << "a new board starts without moves";
  ASSERT_EQ(b.size(), 3);
  EXPECT_EQ(b.at(2, 1), kCrate);
  EXPECT_EQ(b.at(2, 2), 0);
}

TEST(LiveBoard, ResizeKeepsTheLowerLeftAndEmptiesTheRest) {
  Board b(5, 0);
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y) b.set(x, y, 10 * x + y + 1);

  Board smaller = b;
  smaller.resize(4);
  ASSERT_EQ(smaller.size(), 4);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) EXPECT_EQ(smaller.at(x, y), 10 * x + y + 1);

  Board larger = b;
  larger.resize(6);
  ASSERT_EQ(larger.size(), 6);
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 6; ++y) {
      const int expected = (x < 5 && y < 5) ? 10 * x + y + 1 : 0;
      EXPECT_EQ(larger.at(x, y), expected) << x << "," << y;
    }
  }

  // Written back, the record takes the new size.
  LevelData record(5);
  larger.resize(7);
  larger.writeTo(record);
  EXPECT_EQ(record.LevelGrid, 7);
  EXPECT_EQ(record.GridPos.size(), 49u);
  EXPECT_EQ(record.GridPos[1 * 7 + 2], 13);
}

}  // namespace
