// The optimal solver, the level check and the generator on small boards whose answers are known.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/rules/TileCatalogueFlags.h"
#include "tests/catalogue_fixture.h"
#include "core/solver/Generator.h"
#include "core/solver/Solver.h"

namespace {

using testcat::catalogue;
using testcat::id;
using testcat::Placement;

LevelData board(int n, const std::vector<Placement>& tiles) {
  LevelData level(n);
  std::fill(level.GridPos.begin(), level.GridPos.end(), 0);
  for (const Placement& p : tiles) level.GridPos[static_cast<std::size_t>(p.x * n + p.y)] = id(p.tile);
  return level;
}

// Stones fill every cell that holds no tile, except the listed open cells, which stay empty; the
// search stays small and the answer can be worked out by hand.
LevelData walled(int n, const std::vector<Placement>& tiles, const std::vector<std::pair<int, int>>& open) {
  LevelData level = board(n, tiles);
  std::vector<int> keepEmpty(level.GridPos.size(), 0);
  for (auto [x, y] : open) keepEmpty[static_cast<std::size_t>(x * n + y)] = 1;
  for (std::size_t k = 0; k < level.GridPos.size(); ++k) {
    if (level.GridPos[k] == 0 && !keepEmpty[k]) level.GridPos[k] = id("Stone");
  }
  return level;
}

struct OptimumCase {
  const char* what;
  LevelData level;
  int optimum;
};

class OptimumTest : public ::testing::TestWithParam<OptimumCase> {};

// The solver's answer must be optimal, and its moves must be legal slides that end in the
// solved layout it reports.
TEST_P(OptimumTest, FindsFewestSlidesAndMovesThatSolve) {
  const OptimumCase& c = GetParam();
  const SolveResult r = solveLevel(c.level, catalogue().flags);
  ASSERT_EQ(r.status, SolveStatus::Solved) << r.message;
  EXPECT_EQ(r.optimum, c.optimum);
  ASSERT_EQ(r.moves.size(), static_cast<std::size_t>(c.optimum));
  const std::vector<int> end = applyMoves(c.level.GridPos, c.level.LevelGrid, r.moves, catalogue().flags);
  ASSERT_FALSE(end.empty()) << "a move is not a legal slide";
  int start = -1;
  for (std::size_t k = 0; k < end.size(); ++k) {
    if (end[k] > 0 && catalogue().flags[static_cast<std::size_t>(end[k])].isStart) start = static_cast<int>(k);
  }
  const TracedPath path = tracePath(end, c.level.LevelGrid, start, catalogue().flags);
  EXPECT_TRUE(path.complete);
  EXPECT_EQ(solutionPairs(end, path), r.solution);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, OptimumTest,
    ::testing::Values(
        OptimumCase{"already_solved", board(4, {{0, 3, "StartDown"}, {0, 2, "PipeVertical"}, {0, 1, "FinishUp"}}), 0},
        OptimumCase{"one_slide_into_the_gap",
                    board(4, {{0, 3, "StartDown"}, {1, 2, "PipeVertical"}, {0, 1, "FinishUp"}}), 1},
        // The vertical pipe must travel two cells along a walled corridor.
        OptimumCase{"two_slides_along_a_corridor",
                    walled(4, {{0, 3, "StartDown"}, {2, 2, "PipeVertical"}, {0, 1, "FinishUp"}}, {{0, 2}, {1, 2}}), 2},
        // Two candidate pipes: the far one would take three slides, the near one one.
        OptimumCase{"nearest_of_two_candidates",
                    walled(5, {{0, 4, "StartDown"}, {1, 3, "PipeVertical"}, {4, 3, "PipeVertical"}, {0, 2, "FinishUp"}},
                           {{0, 3}, {2, 3}, {3, 3}}),
                    1},
        // A crate fills the gap. Its only way out is the cell the pipe must pass, so it has to
        // move twice before the pipe's two slides: four in all.
        OptimumCase{"blocker_steps_aside_first",
                    walled(5, {{0, 4, "StartDown"}, {0, 3, "Crate"}, {1, 4, "PipeVertical"}, {0, 2, "FinishUp"}},
                           {{1, 3}, {1, 2}}),
                    4},
        // The climb needs the booster; the ordinary vertical pipe right beside the gap cannot
        // serve, and must step aside to let the booster through.
        OptimumCase{"climb_needs_the_booster",
                    walled(5,
                           {{0, 0, "StartRight"},
                            {1, 0, "FixedBoosterLeftUp"},
                            {2, 1, "PipeVertical"},
                            {2, 0, "BoosterVertical"},
                            {1, 2, "FinishDown"}},
                           {{1, 1}, {3, 1}}),
                    3}),
    [](const ::testing::TestParamInfo<OptimumCase>& info) { return std::string(info.param.what); });

TEST(SolverStatus, ReportsUnsolvableAfterExhaustingTheLayouts) {
  // Only a horizontal pipe and a fixed vertical one in the wrong place: nothing can fill the gap.
  const LevelData level =
      board(3, {{0, 2, "StartDown"}, {2, 1, "PipeHorizontal"}, {1, 0, "FixedPipeVertical"}, {0, 0, "FinishUp"}});
  const SolveResult r = solveLevel(level, catalogue().flags);
  EXPECT_EQ(r.status, SolveStatus::Unsolvable);
  EXPECT_EQ(r.optimum, -1);
  // The horizontal pipe can stand in any of the six free cells: six layouts in all.
  EXPECT_EQ(r.states, 6u);
}

TEST(SolverStatus, StopsAtTheStateAndMemoryLimits) {
  const LevelData level =
      walled(5, {{0, 4, "StartDown"}, {0, 3, "Crate"}, {1, 4, "PipeVertical"}, {0, 2, "FinishUp"}}, {{1, 3}, {1, 2}});
  SolverLimits few;
  few.maxStates = 2;
  const SolveResult byStates = solveLevel(level, catalogue().flags, few);
  EXPECT_EQ(byStates.status, SolveStatus::LimitExceeded);
  EXPECT_NE(byStates.message.find("limit exceeded"), std::string::npos);
  EXPECT_LE(byStates.states, 2u);

  SolverLimits tiny;
  tiny.maxMemoryBytes = 1024;
  const SolveResult byMemory = solveLevel(level, catalogue().flags, tiny);
  EXPECT_EQ(byMemory.status, SolveStatus::LimitExceeded);
  EXPECT_NE(byMemory.message.find("bytes"), std::string::npos);

  // A depth bound below the optimum stops the search; one at the optimum finds the same answer.
  const SolveResult whole = solveLevel(level, catalogue().flags);
  ASSERT_EQ(whole.status, SolveStatus::Solved);
  ASSERT_GE(whole.optimum, 2);
  SolverLimits shallow;
  shallow.maxDepth = whole.optimum - 1;
  const SolveResult byDepth = solveLevel(level, catalogue().flags, shallow);
  EXPECT_EQ(byDepth.status, SolveStatus::LimitExceeded);
  EXPECT_NE(byDepth.message.find("within " + std::to_string(whole.optimum - 1) + " slides"), std::string::npos);
  SolverLimits exact;
  exact.maxDepth = whole.optimum;
  const SolveResult atDepth = solveLevel(level, catalogue().flags, exact);
  EXPECT_EQ(atDepth.status, SolveStatus::Solved);
  EXPECT_EQ(atDepth.moves, whole.moves);
}

TEST(SolverStatus, RejectsBoardsThatAreNotLevels) {
  LevelData twoStarts = board(3, {{0, 2, "StartDown"}, {1, 2, "StartDown"}, {0, 0, "FinishUp"}});
  EXPECT_EQ(solveLevel(twoStarts, catalogue().flags).status, SolveStatus::InvalidLevel);
  LevelData shortGrid = board(3, {{0, 2, "StartDown"}, {0, 0, "FinishUp"}});
  shortGrid.GridPos.pop_back();
  EXPECT_EQ(solveLevel(shortGrid, catalogue().flags).status, SolveStatus::InvalidLevel);
  LevelData unset(3);
  EXPECT_EQ(solveLevel(unset, catalogue().flags).status, SolveStatus::InvalidLevel);
}

class LevelCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pipe beside the gap fills it in one slide; the one under the finish is walled in.
    level =
        walled(4, {{0, 3, "StartDown"}, {1, 2, "PipeVertical"}, {0, 1, "FinishUp"}, {0, 0, "PipeVertical"}}, {{0, 2}});
    level.optimumMoves = 1;
    const int n = level.LevelGrid;
    level.Solution = {0 * n + 3, id("StartDown"), 0 * n + 2, id("PipeVertical"), 0 * n + 1, id("FinishUp")};
  }
  LevelData level;
};

TEST_F(LevelCheckTest, AcceptsAStoredOptimumAndSolutionThatAgree) {
  const LevelCheck c = checkLevel(level, catalogue().flags);
  EXPECT_TRUE(c.ok) << c.problem;
  EXPECT_TRUE(c.result.solutionMatched);
}

TEST_F(LevelCheckTest, CatchesAWrongOptimum) {
  level.optimumMoves = 2;
  const LevelCheck c = checkLevel(level, catalogue().flags);
  EXPECT_FALSE(c.ok);
  EXPECT_NE(c.problem.find("optimumMoves is 2 but the optimum is 1"), std::string::npos) << c.problem;
}

TEST_F(LevelCheckTest, CatchesASolutionThatIsNotAnOptimalSolvedPath) {
  const int vertical = id("PipeVertical");
  const std::vector<std::vector<int>> wrong = {
      // a tile id that does not stand there when solved
      {3, id("StartDown"), 2, id("PipeHorizontal"), 1, id("FinishUp")},
      // the path out of order
      {2, vertical, 3, id("StartDown"), 1, id("FinishUp")},
      // stops before the finish
      {3, id("StartDown"), 2, vertical},
      {},
  };
  for (const auto& solution : wrong) {
    level.Solution = solution;
    const LevelCheck c = checkLevel(level, catalogue().flags);
    EXPECT_FALSE(c.ok);
    EXPECT_NE(c.problem.find("Solution"), std::string::npos) << c.problem;
  }
}

// Two pipes of different ids fill the gap equally fast, so two optimal solved layouts have different
// paths. Whichever the search meets first, the stored Solution of the other must still pass: the
// check finishes the optimal layer before giving up.
TEST(LevelCheck, AcceptsThePathOfEitherOptimalLayout) {
  std::vector<TileFlags> flags = catalogue().flags;
  const int twin = static_cast<int>(flags.size());
  flags.push_back(flags[static_cast<std::size_t>(id("PipeVertical"))]);
  LevelData level = walled(5, {{1, 4, "StartDown"}, {0, 3, "PipeVertical"}, {1, 2, "FinishUp"}}, {{1, 3}});
  level.GridPos[2 * 5 + 3] = twin;
  level.optimumMoves = 1;
  for (int filler : {id("PipeVertical"), twin}) {
    level.Solution = {1 * 5 + 4, id("StartDown"), 1 * 5 + 3, filler, 1 * 5 + 2, id("FinishUp")};
    const LevelCheck c = checkLevel(level, flags);
    EXPECT_TRUE(c.ok) << "filler " << filler << ": " << c.problem;
    EXPECT_EQ(c.result.solution, level.Solution);
  }
}

// A state is written as digits in a base of the board's own code count. Every cell off the pipe
// holds a crate; with each crate a twin of its own, the free cells carry more codes than the fast
// paths handle and fill two words, and the answer must not change, as twins play alike.
TEST(SolverEncoding, TellingLikeTilesApartKeepsTheOptimum) {
  // Two holes, the dead end beside the start and the cell next to it; the pipe is two crates away.
  LevelData plain = board(5, {{0, 4, "StartDown"}, {3, 3, "PipeVertical"}, {0, 2, "FinishUp"}});
  std::vector<TileFlags> flags = catalogue().flags;
  LevelData twins = plain;
  for (std::size_t k = 0; k < plain.GridPos.size(); ++k) {
    if (plain.GridPos[k] != 0 || k == 0 * 5 + 3 || k == 1 * 5 + 3) continue;
    plain.GridPos[k] = id("Crate");
    twins.GridPos[k] = static_cast<int>(flags.size());
    flags.push_back(flags[static_cast<std::size_t>(id("Crate"))]);
  }
  ASSERT_GT(flags.size(), catalogue().flags.size() + 16);
  const SolveResult a = solveLevel(plain, catalogue().flags);
  const SolveResult b = solveLevel(twins, flags);
  ASSERT_EQ(a.status, SolveStatus::Solved) << a.message;
  ASSERT_EQ(b.status, SolveStatus::Solved) << b.message;
  EXPECT_GT(a.optimum, 1);
  EXPECT_EQ(b.optimum, a.optimum);
  EXPECT_GT(b.states, a.states) << "twins make more layouts distinct";
  for (const auto* run : {&a, &b}) {
    const LevelData& level = run == &a ? plain : twins;
    const std::vector<int> end = applyMoves(level.GridPos, 5, run->moves, run == &a ? catalogue().flags : flags);
    ASSERT_FALSE(end.empty()) << "a move is not a legal slide";
    EXPECT_TRUE(tracePath(end, 5, 0 * 5 + 4, run == &a ? catalogue().flags : flags).complete);
  }
}

TEST(LevelCheck, CatchesUnsolvableLevels) {
  LevelData level =
      board(3, {{0, 2, "StartDown"}, {2, 1, "PipeHorizontal"}, {1, 0, "FixedPipeVertical"}, {0, 0, "FinishUp"}});
  const LevelCheck c = checkLevel(level, catalogue().flags);
  EXPECT_FALSE(c.ok);
  EXPECT_EQ(c.problem, "unsolvable");
}

TEST(Generator, SameSeedSameLevelAndTheLevelPassesTheCheck) {
  const PackSettings* easy = findPack("easy");
  ASSERT_NE(easy, nullptr);
  LevelRequest request;
  request.size = 4;
  request.targetOptimum = 3;
  request.seed = 12345;
  const auto a = generateLevel(*easy, request, catalogue().flags);
  const auto b = generateLevel(*easy, request, catalogue().flags);
  ASSERT_TRUE(a.has_value());
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(a->level.GridPos, b->level.GridPos);
  EXPECT_EQ(a->level.Solution, b->level.Solution);
  EXPECT_EQ(a->level.optimumMoves, 3);
  EXPECT_EQ(a->level.LevelGrid, 4);
  const LevelCheck c = checkLevel(a->level, catalogue().flags);
  EXPECT_TRUE(c.ok) << c.problem;

  request.seed = 54321;
  const auto other = generateLevel(*easy, request, catalogue().flags);
  ASSERT_TRUE(other.has_value());
  EXPECT_NE(other->level.GridPos, a->level.GridPos);
}

TEST(Generator, BoosterIntroductionSlidesABooster) {
  const PackSettings* medium = findPack("medium");
  ASSERT_NE(medium, nullptr);
  ASSERT_TRUE(medium->introducesBoosters);
  LevelRequest request;
  request.size = 5;
  request.targetOptimum = 2;
  request.needBooster = true;
  request.boosterMustMove = true;
  request.seed = 7;
  const auto made = generateLevel(*medium, request, catalogue().flags);
  ASSERT_TRUE(made.has_value());
  EXPECT_TRUE(made->hasBooster);
  // Replaying the answer, some slide moves a booster tile.
  std::vector<int> grid = made->level.GridPos;
  bool slidBooster = false;
  for (const SolveMove& m : made->solve.moves) {
    const int tile = grid[static_cast<std::size_t>(m.fromX * 5 + m.fromY)];
    slidBooster = slidBooster || catalogue().flags[static_cast<std::size_t>(tile)].isAccelero;
    grid = applyMoves(grid, 5, {m}, catalogue().flags);
    ASSERT_FALSE(grid.empty());
  }
  EXPECT_TRUE(slidBooster);
}

}  // namespace
