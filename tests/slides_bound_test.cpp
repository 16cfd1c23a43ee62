// The search that stores only layouts the bound on the slides still needed keeps in reach: it must
// prove exactly the optimum the plain search proves (a bound that ever overestimates cuts an
// optimal answer off and shows here as a longer or a missing one), its moves must be legal and
// solve the board in that many slides, and with the level's own path wanted it must find a layout
// with that path whenever the plain search does. Checked on shipped levels of every pack and on
// boards a player reaches from them, whose answers are not the designer's.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/model/LevelNames.h"
#include "core/rules/SlideRules.h"
#include "core/solver/Generator.h"
#include "core/solver/LevelFiles.h"
#include "core/solver/Solver.h"
#include "platform/TextFile.h"
#include "tests/catalogue_fixture.h"

namespace {

using testcat::catalogue;
using testcat::id;

const std::vector<TileFlags>& flags() { return catalogue().flags; }

// The bound from the first state on, so every board below is judged by it.
SolverLimits bounded() {
  SolverLimits limits;
  limits.lowerBound = true;
  limits.plainStates = 0;
  return limits;
}

bool solvedBy(const LevelData& level, const std::vector<SolveMove>& moves) {
  const std::vector<int> end = applyMoves(level.GridPos, level.LevelGrid, moves, flags());
  if (end.empty()) return false;
  for (std::size_t k = 0; k < end.size(); ++k) {
    if (end[k] > 0 && flags()[static_cast<std::size_t>(end[k])].isStart)
      return tracePath(end, level.LevelGrid, static_cast<int>(k), flags()).complete;
  }
  return false;
}

// With handOverLast, the plain layers hand over to the bound at the plain search's last state: in
// its last layer, often past a solved layout whose path is not the wanted one, which the bound's
// search must then meet again in a store of its own.
void expectSameOptimum(const LevelData& level, const std::vector<int>* wanted, bool handOverLast = false) {
  const SolveResult plain = solveLevel(level, flags(), {}, wanted);
  SolverLimits limits = bounded();
  if (handOverLast) limits.plainStates = plain.states > 1 ? plain.states - 1 : 0;
  const SolveResult fast = solveLevel(level, flags(), limits, wanted);
  ASSERT_EQ(fast.status, plain.status) << fast.message;
  EXPECT_EQ(fast.optimum, plain.optimum);
  if (plain.status != SolveStatus::Solved) return;
  EXPECT_EQ(fast.moves.size(), static_cast<std::size_t>(plain.optimum));
  EXPECT_TRUE(solvedBy(level, fast.moves)) << "the moves are not legal or do not solve the board";
  EXPECT_EQ(fast.solutionMatched, plain.solutionMatched);
  if (fast.solutionMatched) {
    EXPECT_EQ(fast.solution, *wanted);
  }
  // The bound is only worth its price if it leaves most layouts out on the larger searches.
  if (plain.states > 50'000 && !handOverLast) {
    EXPECT_LT(fast.states * 2, plain.states) << "the bound left out little";
  }
}

TEST(BoundedSearch, ProvesThePlainOptimumOnShippedAndPlayedBoards) {
  std::mt19937 rng(26);
  int compared = 0;
  for (const PackSettings& pack : shippedPacks()) {
    const std::vector<std::string> files = packLevelPaths(PELLWAY_SOURCE_ASSETS, pack.name);
    ASSERT_FALSE(files.empty()) << pack.name;
    for (std::size_t k = 0; k < files.size(); k += 5) {
      SCOPED_TRACE(files[k]);
      const auto level = levelDataFromJson(plat::readTextFile(files[k]).value_or(""));
      ASSERT_TRUE(level);
      expectSameOptimum(*level, &level->Solution);
      // A board a player reached by a few slides of their own, the designer's path still wanted,
      // and the same board asked for any solved layout.
      LevelData played = *level;
      const int slides = 1 + static_cast<int>(rng() % 12);
      for (int s = 0; s < slides; ++s) {
        std::vector<std::pair<int, int>> options;
        forEachSlide(played.GridPos, played.LevelGrid, flags(),
                     [&](int from, int to) { options.emplace_back(from, to); });
        if (options.empty()) break;
        const auto [from, to] = options[rng() % options.size()];
        const int n = played.LevelGrid;
        applySlide(played.GridPos, n, from / n, from % n, to / n, to % n);
      }
      SCOPED_TRACE("played " + std::to_string(slides) + " slides");
      expectSameOptimum(played, &played.Solution, true);
      expectSameOptimum(played, nullptr);
      compared += 3;
    }
  }
  EXPECT_GT(compared, 100);
}

// As the game runs it: plain layers first, then, past their share of states, the bound from the
// start again, on the shipped level with the largest search.
TEST(BoundedSearch, TakesOverFromThePlainSearchPastItsShare) {
  const auto level = levelDataFromJson(
      plat::readTextFile(std::string(PELLWAY_SOURCE_ASSETS) + "/Levels/extra3/" + levelFileName("extra3", 14))
          .value_or(""));
  ASSERT_TRUE(level);
  SolverLimits limits;
  limits.lowerBound = true;
  const SolveResult plain = solveLevel(*level, flags(), {}, &level->Solution);
  ASSERT_GT(plain.states, limits.plainStates) << "too small a search to take over";
  const SolveResult fast = solveLevel(*level, flags(), limits, &level->Solution);
  ASSERT_EQ(fast.status, SolveStatus::Solved);
  EXPECT_EQ(fast.optimum, plain.optimum);
  EXPECT_TRUE(fast.solutionMatched);
  EXPECT_TRUE(solvedBy(*level, fast.moves));
  EXPECT_LT(fast.states * 2, plain.states);
}

// The ends the plain search reports, the bounded one must report too: a board no slides can solve,
// one whose walk can never leave the start, and a bound on the slides below and at the optimum.
TEST(BoundedSearch, EndsAsThePlainSearchDoes) {
  struct Case {
    const char* what;
    LevelData level;
    int maxDepth;
    SolveStatus status;
  };
  auto board = [](int n, const std::vector<testcat::Placement>& tiles) {
    LevelData level(n);
    std::fill(level.GridPos.begin(), level.GridPos.end(), 0);
    for (const auto& p : tiles) level.GridPos[static_cast<std::size_t>(p.x * n + p.y)] = id(p.tile);
    return level;
  };
  // Only a horizontal pipe and a fixed vertical one in the wrong place: nothing can fill the gap.
  const LevelData gap =
      board(3, {{0, 2, "StartDown"}, {2, 1, "PipeHorizontal"}, {1, 0, "FixedPipeVertical"}, {0, 0, "FinishUp"}});
  // The start falls off the board's bottom edge.
  const LevelData offTheEdge = board(3, {{0, 0, "StartDown"}, {1, 1, "PipeVertical"}, {2, 2, "FinishUp"}});
  // The crate under the start must make way for the vertical pipe, through the two open cells.
  LevelData crate = board(5, {{0, 4, "StartDown"}, {0, 3, "Crate"}, {1, 4, "PipeVertical"}, {0, 2, "FinishUp"}});
  for (std::size_t k = 0; k < crate.GridPos.size(); ++k) {
    if (crate.GridPos[k] == 0 && k != 1 * 5 + 3 && k != 1 * 5 + 2) crate.GridPos[k] = id("Stone");
  }
  const SolveResult two = solveLevel(crate, flags());
  ASSERT_EQ(two.status, SolveStatus::Solved);
  ASSERT_GE(two.optimum, 2);
  const std::vector<Case> cases = {
      {"no layout solves it", gap, 1'000'000, SolveStatus::Unsolvable},
      {"the walk leaves the board", offTheEdge, 1'000'000, SolveStatus::Unsolvable},
      {"a bound below the optimum", crate, two.optimum - 1, SolveStatus::LimitExceeded},
      {"a bound at the optimum", crate, two.optimum, SolveStatus::Solved},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SolverLimits plainLimits;
    plainLimits.maxDepth = c.maxDepth;
    SolverLimits limits = bounded();
    limits.maxDepth = c.maxDepth;
    const SolveResult plain = solveLevel(c.level, flags(), plainLimits);
    const SolveResult fast = solveLevel(c.level, flags(), limits);
    EXPECT_EQ(plain.status, c.status) << plain.message;
    EXPECT_EQ(fast.status, c.status) << fast.message;
    EXPECT_EQ(fast.optimum, plain.optimum);
    if (c.status == SolveStatus::LimitExceeded) {
      EXPECT_NE(fast.message.find("within " + std::to_string(c.maxDepth) + " slides"), std::string::npos);
    }
  }
}

}  // namespace
