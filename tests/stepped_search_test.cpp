// The solver's search and the level making, stepped: a search cut into small steps, and a making
// cut into its boards, scrambles and searches, end exactly as the same work done in one go; and the
// background job that carries them, on its thread or in slices polled once a frame, hands over
// the same answer, stops when told, and is spread over the polls it is given.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "core/rules/TileCatalogueFlags.h"
#include "core/model/LevelNames.h"
#include "core/solver/DailyPuzzle.h"
#include "core/solver/EndlessLevels.h"
#include "core/solver/LevelFiles.h"
#include "core/solver/LevelMaking.h"
#include "core/solver/OptimumProof.h"
#include "core/solver/Worker.h"
#include "platform/TextFile.h"

namespace {

const std::vector<TileFlags>& flags() {
  static const std::vector<TileFlags> f =
      loadTileCatalogue(std::string(PELLWAY_SOURCE_ASSETS) + "/tiles.json").value().flags;
  return f;
}

LevelData shipped(const std::string& pack, int number) {
  const auto text =
      plat::readTextFile(std::string(PELLWAY_SOURCE_ASSETS) + "/Levels/" + pack + "/" + levelFileName(pack, number));
  return levelDataFromJson(text.value_or("")).value_or(LevelData{});
}

void expectSameAnswer(const SolveResult& stepped, const SolveResult& oneGo) {
  EXPECT_EQ(stepped.status, oneGo.status);
  EXPECT_EQ(stepped.optimum, oneGo.optimum);
  EXPECT_EQ(stepped.moves, oneGo.moves);
  EXPECT_EQ(stepped.solution, oneGo.solution);
  EXPECT_EQ(stepped.states, oneGo.states);
  EXPECT_EQ(stepped.peakBytes, oneGo.peakBytes);
  EXPECT_EQ(stepped.solutionMatched, oneGo.solutionMatched);
  EXPECT_EQ(stepped.message, oneGo.message);
}

void expectSameLevel(const std::optional<GeneratedLevel>& a, const std::optional<GeneratedLevel>& b) {
  ASSERT_EQ(a.has_value(), b.has_value());
  if (!a) return;
  EXPECT_EQ(a->level.GridPos, b->level.GridPos);
  EXPECT_EQ(a->level.Solution, b->level.Solution);
  EXPECT_EQ(a->level.optimumMoves, b->level.optimumMoves);
  EXPECT_EQ(a->solve.moves, b->solve.moves);
  EXPECT_EQ(a->hasBooster, b->hasBooster);
}

struct SearchCase {
  const char* what;
  LevelData level;
  bool wanted;  // the level's own Solution as the wanted path
  std::size_t maxStates;
  std::size_t step;
  bool bounded = false;
};

TEST(SteppedSearch, SmallStepsEndAsOneGoDoes) {
  LevelData invalid = shipped("easy", 2);
  invalid.GridPos.pop_back();
  // The largest shipped search, the level's own path wanted; a level searched without a wanted
  // path; a search stopped by its state bound; a board that is no level.
  const std::vector<SearchCase> cases = {
      {"largest shipped search", shipped("extra3", 14), true, 20'000'000, 7},
      {"no wanted path", shipped("hard", 30), false, 20'000'000, 1},
      {"state bound", shipped("extra3", 8), true, 20'000, 3},
      {"not a level", invalid, false, 20'000'000, 5},
      // With the bound, a search that begins again with more slides several times, and one
      // stopped by its state bound in a later try.
      {"bounded, largest shipped search", shipped("extra3", 14), true, 20'000'000, 7, true},
      {"bounded, state bound", shipped("extra3", 8), true, 3'000, 3, true},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.level.GridPos.empty());
    SolverLimits limits;
    limits.maxStates = c.maxStates;
    limits.lowerBound = c.bounded;
    const std::vector<int>* wanted = c.wanted ? &c.level.Solution : nullptr;
    const SolveResult oneGo = solveLevel(c.level, flags(), limits, wanted);
    SolveSearch search(c.level, flags(), limits, wanted);
    std::size_t calls = 1;
    while (!search.advance(c.step)) ++calls;
    // Each call but the last expanded exactly its share.
    EXPECT_GE(search.expanded(), (calls - 1) * c.step);
    EXPECT_LE(search.expanded(), calls * c.step);
    expectSameAnswer(search.result(), oneGo);
    EXPECT_TRUE(search.advance(c.step)) << "an ended search stays ended";
    EXPECT_TRUE(search.ended());
    if (oneGo.status == SolveStatus::Solved) {
      EXPECT_GT(calls, 1000u) << "too small a search to show the steps";
    }
  }
  EXPECT_EQ(solveLevel(cases[0].level, flags(), {}, &cases[0].level.Solution).optimum, cases[0].level.optimumMoves);
}

struct MakingCase {
  const char* what;
  const PackSettings* pack;
  LevelRequest request;
};

std::vector<MakingCase> makingCases() {
  const DailyPlan thursday = dailyPlan(*parseDate("2026-12-24"));
  const DailyPlan sunday = dailyPlan(*parseDate("2027-03-07"));
  LevelRequest hopeless = endlessRequest(*findPack("easy"), 0);
  hopeless.targetOptimum = 60;  // far above the band: every attempt fails
  hopeless.maxAttempts = 2;
  return {
      {"a Thursday's puzzle", thursday.pack, thursday.request},
      {"a Sunday's puzzle, the week's largest", sunday.pack, sunday.request},
      {"a level past hard's end", findPack("hard"), endlessRequest(*findPack("hard"), 3)},
      {"a request no attempt meets", findPack("easy"), hopeless},
  };
}

TEST(SteppedMaking, StepByStepMakesTheLevelOneGoMakes) {
  for (const MakingCase& c : makingCases()) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.pack, nullptr);
    const auto oneGo = generateLevel(*c.pack, c.request, flags());
    for (std::size_t step : {1, 300}) {
      LevelGeneration making(*c.pack, c.request, flags());
      int calls = 1;
      while (!making.advance(step)) ++calls;
      expectSameLevel(making.result(), oneGo);
      EXPECT_GT(calls, 10);
    }
  }
  // The day's own road gives the checked-in level's board.
  const auto expected = levelDataFromJson(
      plat::readTextFile(std::string(PELLWAY_TESTS_DIR) + "/daily/daily_2026-12-24.json").value_or(""));
  ASSERT_TRUE(expected);
  EXPECT_EQ(generateLevel(*makingCases()[0].pack, makingCases()[0].request, flags())->level.GridPos, expected->GridPos);
}

// Polls as a frame would, until the job hands over its result; false after maxPolls.
template <class Take>
bool pollUntil(Take take, int maxPolls, bool sleep) {
  for (int i = 0; i < maxPolls; ++i) {
    if (take()) return true;
    if (sleep) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

class BackgroundJob : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { solver::forceSlices(GetParam(), 4); }
  void TearDown() override { solver::forceSlices(false); }
  bool sliced() const { return GetParam(); }
};

TEST_P(BackgroundJob, ProofHandsOverTheSearchsAnswer) {
  const LevelData level = shipped("extra2", 38);
  SolverLimits limits;
  const SolveResult expected = solveLevel(level, flags(), limits, &level.Solution);
  OptimumProof proof;
  proof.start(level, flags(), limits);
  EXPECT_TRUE(proof.pending());
  EXPECT_EQ(proof.sliced(), sliced());
  std::optional<SolveResult> got;
  ASSERT_TRUE(pollUntil([&] { return (got = proof.take()).has_value(); }, 200000, !sliced()));
  expectSameAnswer(*got, expected);
  EXPECT_FALSE(proof.pending());
  EXPECT_FALSE(proof.take()) << "a result is handed over once";
  // Four steps of 256 states a poll: a search of this size is spread over many polls.
  ASSERT_GT(expected.states, 100'000u);
  if (sliced()) {
    EXPECT_GE(proof.slices(), static_cast<int>(expected.states / (4 * 256 * 8)));
  }
}

TEST_P(BackgroundJob, ACancelledProofLeavesNothingBehindAndANewOneRuns) {
  const LevelData big = shipped("extra3", 14);
  const LevelData small = shipped("medium", 11);
  OptimumProof proof;
  proof.start(big, flags(), {});
  if (sliced()) {
    EXPECT_FALSE(proof.take());
  }
  proof.cancel();
  EXPECT_FALSE(proof.pending());
  EXPECT_FALSE(proof.take());
  // A start while one runs replaces it.
  proof.start(big, flags(), {});
  proof.start(small, flags(), {});
  std::optional<SolveResult> got;
  ASSERT_TRUE(pollUntil([&] { return (got = proof.take()).has_value(); }, 200000, !sliced()));
  expectSameAnswer(*got, solveLevel(small, flags(), {}, &small.Solution));
}

TEST_P(BackgroundJob, MakingTriesTheRequestsInTurnAndSaysWhichMadeIt) {
  const std::vector<MakingCase> cases = makingCases();
  const MakingCase& hopeless = cases[3];
  const LevelRequest good = endlessRequest(*hopeless.pack, 2);
  LevelMaking making;
  ASSERT_TRUE(making.start(*hopeless.pack, {hopeless.request, good}, flags()));
  EXPECT_FALSE(making.start(*hopeless.pack, {good}, flags())) << "one making at a time";
  std::optional<std::optional<GeneratedLevel>> made;
  ASSERT_TRUE(pollUntil([&] { return (made = making.take()).has_value(); }, 200000, !sliced()));
  expectSameLevel(*made, generateLevel(*hopeless.pack, good, flags()));
  EXPECT_EQ(making.madeFrom(), 1u);
  EXPECT_EQ(making.sliced(), sliced());
  if (sliced()) {
    EXPECT_GT(making.slices(), 2);
  }

  ASSERT_TRUE(making.start(*hopeless.pack, {hopeless.request}, flags()));
  ASSERT_TRUE(pollUntil([&] { return (made = making.take()).has_value(); }, 200000, !sliced()));
  EXPECT_FALSE(made->has_value()) << "no request gave a level";
}

TEST_P(BackgroundJob, AMakingDroppedWhileRunningIsStopped) {
  const MakingCase sunday = makingCases()[1];
  auto making = std::make_unique<LevelMaking>();
  ASSERT_TRUE(making->start(*sunday.pack, {sunday.request}, flags()));
  EXPECT_FALSE(making->take());
  making.reset();  // must stop the job, not leave it writing into a gone owner
}

INSTANTIATE_TEST_SUITE_P(Roads, BackgroundJob, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Sliced" : "Threaded"; });

}  // namespace
