// Gravity path tracing and the level record's JSON form, checked against the shipped catalogue.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/rules/LevelData.h"
#include "core/rules/PathRules.h"
#include "core/rules/SlideRules.h"
#include "core/rules/StarRules.h"
#include "core/rules/TileCatalogueFlags.h"
#include "tests/catalogue_fixture.h"

namespace {

using testcat::catalogue;
using testcat::id;
using testcat::Placement;

struct TraceCase {
  const char* what;
  int n;
  std::vector<Placement> tiles;
  int startX, startY;
  bool complete;
  // Cells (x, y) of the walk, start first.
  std::vector<std::pair<int, int>> walk;
};

class TraceTest : public ::testing::TestWithParam<TraceCase> {};

TEST_P(TraceTest, WalksUnderGravity) {
  const TraceCase& c = GetParam();
  std::vector<int> grid(static_cast<std::size_t>(c.n * c.n), 0);
  for (const Placement& p : c.tiles) grid[static_cast<std::size_t>(p.x * c.n + p.y)] = id(p.tile);
  const TracedPath path = tracePath(grid, c.n, c.startX * c.n + c.startY, catalogue().flags);
  std::vector<int> expected;
  for (auto [x, y] : c.walk) expected.push_back(x * c.n + y);
  EXPECT_EQ(path.complete, c.complete);
  EXPECT_EQ(path.cells, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TraceTest,
    ::testing::Values(
        TraceCase{"falls_two_cells_to_finish",
                  5,
                  {{0, 4, "StartDown"}, {0, 3, "PipeVertical"}, {0, 2, "FinishUp"}},
                  0,
                  4,
                  true,
                  {{0, 4}, {0, 3}, {0, 2}}},
        TraceCase{"gap_below_start_ends_walk",
                  5,
                  {{0, 4, "StartDown"}, {0, 2, "FinishUp"}, {1, 3, "PipeVertical"}},
                  0,
                  4,
                  false,
                  {{0, 4}}},
        // An ordinary corner entered from the left tries up first and may not climb.
        TraceCase{"ordinary_corner_never_climbs",
                  4,
                  {{0, 1, "StartRight"}, {1, 1, "CornerTopLeft"}, {1, 2, "FinishDown"}},
                  0,
                  1,
                  false,
                  {{0, 1}, {1, 1}}},
        TraceCase{"booster_corner_climbs",
                  4,
                  {{0, 1, "StartRight"}, {1, 1, "BoosterLeftUp"}, {1, 2, "FinishDown"}},
                  0,
                  1,
                  true,
                  {{0, 1}, {1, 1}, {1, 2}}},
        // Entered from above, a top+right corner skips up, has no bottom or left, and leads right.
        TraceCase{"corner_from_above_leads_right",
                  4,
                  {{0, 3, "StartDown"}, {0, 2, "CornerTopRight"}, {1, 2, "PipeHorizontal"}, {2, 2, "FinishLeft"}},
                  0,
                  3,
                  true,
                  {{0, 3}, {0, 2}, {1, 2}, {2, 2}}},
        // The finish ends the walk even though its own opening leads on to another pipe.
        TraceCase{"finish_ends_walk_at_once",
                  4,
                  {{0, 3, "StartDown"}, {0, 2, "FinishUp"}, {0, 1, "PipeVertical"}},
                  0,
                  3,
                  true,
                  {{0, 3}, {0, 2}}},
        TraceCase{"booster_entered_from_above_ends",
                  4,
                  {{0, 3, "StartDown"}, {0, 2, "BoosterVertical"}, {0, 1, "FinishUp"}},
                  0,
                  3,
                  false,
                  {{0, 3}, {0, 2}}},
        TraceCase{"booster_chain_climbs_into_finish",
                  4,
                  {{0, 0, "StartRight"}, {1, 0, "BoosterLeftUp"}, {1, 1, "BoosterVertical"}, {1, 2, "FinishDown"}},
                  0,
                  0,
                  true,
                  {{0, 0}, {1, 0}, {1, 1}, {1, 2}}},
        TraceCase{"ordinary_vertical_entered_from_below_ends",
                  4,
                  {{0, 0, "StartUp"}, {0, 1, "PipeVertical"}, {0, 2, "FinishDown"}},
                  0,
                  0,
                  false,
                  {{0, 0}, {0, 1}}},
        TraceCase{"start_up_is_a_booster", 4, {{0, 0, "StartUp"}, {0, 1, "FinishDown"}}, 0, 0, true, {{0, 0}, {0, 1}}},
        TraceCase{"neighbour_without_matching_opening",
                  4,
                  {{0, 3, "StartDown"}, {0, 2, "PipeHorizontal"}, {0, 1, "FinishUp"}},
                  0,
                  3,
                  false,
                  {{0, 3}}},
        TraceCase{"leaving_the_board_ends_walk", 4, {{3, 1, "StartRight"}, {0, 0, "FinishUp"}}, 3, 1, false, {{3, 1}}}),
    [](const ::testing::TestParamInfo<TraceCase>& info) { return std::string(info.param.what); });

// A ring through a side-entered booster never reaches the finish. The shipped catalogue has no
// three-way pipe to lead into such a ring, so one is added here: the walk must stop at N * N entries.
TEST(TraceBound, LoopStopsAtBoardSizeEntries) {
  std::vector<TileFlags> flags = catalogue().flags;
  const int tee = static_cast<int>(flags.size());
  flags.push_back({.left = true, .right = true, .bottom = true});
  const int n = 3;
  std::vector<int> grid(9, 0);
  auto put = [&](int x, int y, int tile) { grid[static_cast<std::size_t>(x * n + y)] = tile; };
  put(2, 1, id("StartLeft"));
  put(1, 1, tee);
  put(1, 0, id("CornerTopLeft"));
  put(0, 0, id("BoosterRightUp"));
  put(0, 1, id("CornerBottomRight"));
  put(2, 2, id("FinishDown"));
  const TracedPath path = tracePath(grid, n, 2 * n + 1, flags);
  EXPECT_FALSE(path.complete);
  EXPECT_EQ(path.cells, (std::vector<int>{7, 4, 3, 0, 1, 4, 3, 0, 1}));
}

// A 3 x 3 board, as it looks on screen (top row first):
//   Stone     .          Crate
//   Vertical  FixedVert  .
//   StartDown Horizontal 99 (no such tile)
std::vector<int> slideBoard() {
  std::vector<int> g(9, 0);
  auto put = [&](int x, int y, int tile) { g[static_cast<std::size_t>(x * 3 + y)] = tile; };
  put(0, 2, id("Stone"));
  put(2, 2, id("Crate"));
  put(0, 1, id("PipeVertical"));
  put(1, 1, id("FixedPipeVertical"));
  put(0, 0, id("StartDown"));
  put(1, 0, id("PipeHorizontal"));
  put(2, 0, 99);
  return g;
}

TEST(Slides, OnlyAMovableTileIntoAnEmptyNeighbour) {
  const std::vector<int> g = slideBoard();
  struct Case {
    const char* what;
    int fx, fy, tx, ty;
    bool legal;
  };
  const Case cases[] = {
      {"pipe diagonally into the empty cell", 0, 1, 1, 2, false},
      {"crate down into the empty cell", 2, 2, 2, 1, true},
      {"pipe up onto the stone", 0, 1, 0, 2, false},
      {"fixed pipe up", 1, 1, 1, 2, false},
      {"fixed pipe right", 1, 1, 2, 1, false},
      {"horizontal pipe two cells up", 1, 0, 1, 2, false},
      {"stone right", 0, 2, 1, 2, false},
      {"start cap", 0, 0, 0, 1, false},
      {"an unknown id up", 2, 0, 2, 1, false},
      {"from an empty cell", 1, 2, 2, 2, false},
      {"off the board", 2, 2, 3, 2, false},
      {"from off the board", -1, 2, 0, 2, false},
      {"crate left into the empty cell", 2, 2, 1, 2, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isLegalSlide(g, 3, c.fx, c.fy, c.tx, c.ty, catalogue().flags), c.legal) << c.what;
  EXPECT_TRUE(cellIsEmpty(g, 3, 1, 2));
  EXPECT_FALSE(cellIsEmpty(g, 3, 0, 2));
  EXPECT_FALSE(cellIsEmpty(g, 3, 3, 0)) << "off the board is not free";
  EXPECT_FALSE(cellIsEmpty(std::vector<int>(4, 0), 3, 2, 2)) << "a list shorter than its board";
}

// Every legal slide, holes in cell-number order and, around each, the tiles above, below, left
// and right of it: the order the scramble and the search depend on for the same level per seed.
TEST(Slides, EnumeratedInAFixedOrderAndApplied) {
  std::vector<int> g = slideBoard();
  std::vector<std::pair<int, int>> slides;
  forEachSlide(g, 3, catalogue().flags, [&](int from, int to) { slides.emplace_back(from, to); });
  // Holes: (1, 2) = cell 5 and (2, 1) = cell 7. Around 5 only the crate at (2, 2) = 8 can come;
  // around 7, the crate above it; the fixed pipe to its left and the unknown id below stay.
  EXPECT_EQ(slides, (std::vector<std::pair<int, int>>{{8, 5}, {8, 7}}));
  for (auto [from, to] : slides) EXPECT_TRUE(isLegalSlide(g, 3, from / 3, from % 3, to / 3, to % 3, catalogue().flags));

  applySlide(g, 3, 2, 2, 2, 1);
  EXPECT_EQ(g[7], id("Crate"));
  EXPECT_EQ(g[8], 0);
  slides.clear();
  forEachSlide(g, 3, catalogue().flags, [&](int from, int to) { slides.emplace_back(from, to); });
  EXPECT_EQ(slides, (std::vector<std::pair<int, int>>{{7, 8}})) << "only the crate, back where it came from";
  const std::vector<int> before = g;
  applySlide(g, 3, 2, 1, 3, 1);  // off the board: nothing moves
  EXPECT_EQ(g, before);
}

// The thresholds are sums rounded to 32-bit floats. On optima that are multiples of 10 the third
// star's sum taken in doubles lies just above the move count (13.00000012 for 10) and would pay
// three stars; the rule pays two.
TEST(Stars, ThresholdsAreRounded32BitSums) {
  struct Case {
    int optimum, moves, stars;
  };
  const Case cases[] = {
      {10, 12, 3}, {10, 13, 2}, {20, 26, 2}, {30, 39, 2}, {40, 52, 2}, {50, 65, 2}, {20, 25, 3},
      {10, 14, 2}, {10, 15, 1}, {10, 16, 1}, {10, 17, 0}, {3, 3, 3},   {3, 4, 2},   {3, 5, 1},
      {3, 6, 0},   {1, 1, 3},   {1, 2, 0},   {0, 0, 0},   {0, 5, 0},   {7, 0, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(starsEarned(c.optimum, c.moves), c.stars) << "optimum " << c.optimum << ", moves " << c.moves;
    if (c.optimum % 10 == 0 && c.optimum > 0 && c.moves * 10 == c.optimum * 13) {
      // Shows the case is one where the wider sum would decide otherwise.
      const double wide =
          static_cast<double>(c.optimum) * static_cast<double>(StarRule::ThirdStarPercentage) + c.optimum;
      EXPECT_GT(wide, static_cast<double>(c.moves));
    }
  }
}

// Three always overwrite; one or two only raise a smaller stored result; no star writes nothing.
TEST(Stars, WhatAWinStores) {
  struct Case {
    int stored, earned;
    std::optional<int> write;
  };
  const Case cases[] = {
      {0, 3, 3},
      {3, 3, 3},
      {2, 3, 3},
      {5, 3, 3},
      {0, 2, 2},
      {1, 2, 2},
      {2, 2, std::nullopt},
      {3, 2, std::nullopt},
      {0, 1, 1},
      {1, 1, std::nullopt},
      {3, 1, std::nullopt},
      {0, 0, std::nullopt},
      {2, 0, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(starsToStore(c.stored, c.earned), c.write) << c.stored << " " << c.earned;
}

TEST(LevelDataJson, WritesMembersInFileOrderPrettyPrinted) {
  LevelData level(2);
  level.optimumMoves = 3;
  level.GridPos = {5, 1, 0, 7};
  level.Solution = {0, 5, 1, 1};
  const std::string text = toJson(level);
  const auto posOptimum = text.find("\"optimumMoves\"");
  const auto posGrid = text.find("\"LevelGrid\"");
  const auto posCells = text.find("\"GridPos\"");
  const auto posSolution = text.find("\"Solution\"");
  ASSERT_NE(posOptimum, std::string::npos);
  EXPECT_LT(posOptimum, posGrid);
  EXPECT_LT(posGrid, posCells);
  EXPECT_LT(posCells, posSolution);
  EXPECT_NE(text.find('\n'), std::string::npos) << "expected indented output";

  const auto back = levelDataFromJson(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->optimumMoves, 3);
  EXPECT_EQ(back->LevelGrid, 2);
  EXPECT_EQ(back->GridPos, (std::vector<int>{5, 1, 0, 7}));
  EXPECT_EQ(back->Solution, (std::vector<int>{0, 5, 1, 1}));
}

TEST(LevelDataJson, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  const auto level = levelDataFromJson(R"({"LevelGrid": 6, "colour": "red"})");
  ASSERT_TRUE(level.has_value());
  EXPECT_EQ(level->optimumMoves, 0);
  EXPECT_EQ(level->LevelGrid, 6);
  EXPECT_EQ(level->GridPos, std::vector<int>(25, -1));
  EXPECT_TRUE(level->Solution.empty());

  EXPECT_FALSE(levelDataFromJson("not json").has_value());
  EXPECT_FALSE(levelDataFromJson("[1, 2]").has_value());
  EXPECT_FALSE(levelDataFromJson(R"({"GridPos": "abc"})").has_value());
}

TEST(LevelDataJson, ConstructorsMakeUnsetBoards) {
  const LevelData fresh;
  EXPECT_EQ(fresh.LevelGrid, 5);
  EXPECT_EQ(fresh.GridPos, std::vector<int>(25, -1));
  const LevelData sized(7);
  EXPECT_EQ(sized.LevelGrid, 7);
  EXPECT_EQ(sized.GridPos, std::vector<int>(49, -1));
  EXPECT_EQ(sized.optimumMoves, 0);
  EXPECT_TRUE(sized.Solution.empty());
}

TEST(TileCatalogue, ReadsNamesAndFlagsByIdWithTileDefaults) {
  const auto c = tileCatalogueFromJson(R"([{"name": "Empty"}, {"name": "Up", "top": true, "movable": false}])");
  ASSERT_TRUE(c.has_value());
  ASSERT_EQ(c->flags.size(), 2u);
  EXPECT_TRUE(c->flags[0].movable);
  EXPECT_FALSE(c->flags[1].movable);
  EXPECT_TRUE(c->flags[1].top);
  EXPECT_FALSE(c->flags[1].bottom);
  EXPECT_EQ(c->idOf("Up"), 1);
  EXPECT_EQ(c->idOf("Down"), -1);
  EXPECT_FALSE(tileCatalogueFromJson(R"({"name": "x"})").has_value());
}

// ---------- the whole-file level check ----------

// The shipped first level, with one member replaced by raw JSON text.
std::string easyOneWith(const std::string& member, const std::string& value) {
  std::map<std::string, std::string> m = {{"optimumMoves", "1"},
                                          {"LevelGrid", "4"},
                                          {"GridPos", "[27,1,27,27,0,9,27,27,14,0,2,27,3,22,28,2]"},
                                          {"Solution", "[5,9,9,2,13,22,12,3,8,14]"}};
  if (value.empty())
    m.erase(member);
  else
    m[member] = value;
  std::string text = "{";
  for (const auto& [k, v] : m) text += (text.size() > 1 ? ",\"" : "\"") + k + "\":" + v;
  return text + "}";
}

TEST(LevelFileCheck, RefusesEveryDamagedShapeWithItsReason) {
  struct Case {
    std::string text;
    std::string problem;  // "" = accepted
  };
  const std::string grid15 = "[27,1,27,27,0,9,27,27,14,0,2,27,3,22,28]";
  std::string pairs = "[";
  for (int i = 0; i < 200000; ++i) pairs += i ? ",5,9" : "5,9";
  pairs += "]";
  const Case cases[] = {
      {easyOneWith("", ""), ""},
      // 13 to 15 entries used to pass for a 4x4 board because the side was a rounded square root.
      {easyOneWith("GridPos", grid15), "GridPos has 15 entries, expected 16"},
      {easyOneWith("GridPos", "[27,1,27,27,0,9,27,27,14,0,2,27,3,22,28,2,0]"), "GridPos has 17 entries, expected 16"},
      {R"({"optimumMoves":0,"LevelGrid":0,"GridPos":[],"Solution":[0,1]})", "LevelGrid is 0, outside 4..10"},
      {R"({"optimumMoves":0,"LevelGrid":3000,"GridPos":[],"Solution":[]})", "LevelGrid is 3000, outside 4..10"},
      {easyOneWith("LevelGrid", "3"), "LevelGrid is 3, outside 4..10"},
      {easyOneWith("LevelGrid", "11"), "LevelGrid is 11, outside 4..10"},
      {easyOneWith("LevelGrid", "4.7"), "LevelGrid is not an integer"},
      {easyOneWith("LevelGrid", "4.0"), "LevelGrid is not an integer"},
      {easyOneWith("LevelGrid", "1e300"), "LevelGrid is not an integer"},
      {easyOneWith("LevelGrid", "4294967300"), "LevelGrid is not an integer"},
      {easyOneWith("LevelGrid", "\"4\""), "LevelGrid is not an integer"},
      {easyOneWith("LevelGrid", ""), "LevelGrid is missing"},
      {easyOneWith("Solution", ""), "Solution is missing"},
      {easyOneWith("optimumMoves", "-1"), "optimumMoves is negative"},
      {easyOneWith("optimumMoves", "1.5"), "optimumMoves is not an integer"},
      {easyOneWith("GridPos", "[27,1,27,27,0,9,27,27,14,0,2,27,3,22,28,4294967298]"),
       "GridPos holds something other than integers"},
      {easyOneWith("GridPos", "[27,1,27,27,0,9,27,27,14,0,2,27,3,22,28,29]"), "cell 15 holds unknown tile id 29"},
      {easyOneWith("GridPos", "[-2,1,27,27,0,9,27,27,14,0,2,27,3,22,28,2]"), "cell 0 holds unknown tile id -2"},
      {easyOneWith("GridPos", "[-1,1,27,27,0,9,27,27,14,0,2,27,3,22,28,2]"), ""},
      {easyOneWith("GridPos", "[27,1,27,27,0,9,27,27,14,0,2,27,3,22,28,8]"), "the board has 2 start tiles"},
      {easyOneWith("GridPos", "[27,1,27,27,0,9,27,27,14,0,2,27,3,22,28,11]"), "the board has 2 finish tiles"},
      {easyOneWith("Solution", "[5,9,9]"), "Solution has an odd number of entries"},
      {easyOneWith("Solution", "[16,9]"), "Solution names cell 16, off the board"},
      {easyOneWith("Solution", "[-1,9]"), "Solution names cell -1, off the board"},
      {easyOneWith("Solution", "[5,0]"), "Solution names unknown tile id 0"},
      {easyOneWith("Solution", "[5,29]"), "Solution names unknown tile id 29"},
      {"[1,2]", "not a JSON object"},
      {"{\"LevelGrid\":", "not valid JSON"},
  };
  for (const Case& c : cases) {
    const LevelFileRead read = readLevelFile(c.text, catalogue().flags);
    EXPECT_EQ(read.problem, c.problem) << c.text.substr(0, 120);
    EXPECT_EQ(read.level.has_value(), c.problem.empty()) << c.text.substr(0, 120);
  }
  // A path passes each of the 16 cells at most once: 16 pairs may be, 17 cannot.
  std::string sixteenPairs = "[5,9";
  for (int i = 1; i < 16; ++i) sixteenPairs += ",5,9";
  EXPECT_EQ(readLevelFile(easyOneWith("Solution", sixteenPairs + "]"), catalogue().flags).problem, "");
  EXPECT_EQ(readLevelFile(easyOneWith("Solution", sixteenPairs + ",5,9]"), catalogue().flags).problem,
            "Solution has 34 entries, more than a 4x4 board's path");

  // A 1.2 MB file of pairs is refused by its size before the text is parsed.
  const LevelFileRead huge = readLevelFile(easyOneWith("Solution", pairs), catalogue().flags);
  EXPECT_EQ(huge.problem.rfind("the file has ", 0), 0u) << huge.problem;
  EXPECT_NE(huge.problem.find("more than the 65536 a level may hold"), std::string::npos) << huge.problem;
}

}  // namespace
