// The next-slide hint on the real puzzle scene: pressed on boards reached by real slides, the hand
// points at a slide that brings the board one slide nearer a solution, one hint is spent, and the
// hand goes at the player's next slide. A search past its budget spends nothing and offers the
// solution overlay, which then spends the hint as the solve button would.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/GameManager.h"
#include "core/HintsTracker.h"
#include "core/model/CoreManager.h"
#include "core/rules/SlideRules.h"
#include "core/solver/Worker.h"
#include "tutorial/NextSlideHint.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialLesson.h"
#include "platform/Log.h"
#include "tests/e2e/headless_game.h"

namespace {

// The search runs on its own thread in real time while the headless clock steps at once, so the
// frames are spaced out for it: up to 30 s, far beyond the largest shipped level's answer.
template <class P>
bool framesUntil(e2e::HeadlessGame& game, P pred) {
  for (int i = 0; i < 30000; ++i) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    game.frame();
  }
  return pred();
}

int distanceToSolution(const LevelData& board) {
  const SolveResult r = solveLevel(board, CoreManager::Instance->CatalogueFlags());
  return r.status == SolveStatus::Solved ? r.optimum : -1;
}

// A legal slide of the board that is not `avoid`: the first the slide rules list.
std::optional<SolveMove> otherSlide(const LevelData& board, const SolveMove& avoid) {
  std::optional<SolveMove> found;
  const int n = board.LevelGrid;
  forEachSlide(board.GridPos, n, CoreManager::Instance->CatalogueFlags(), [&](int from, int to) {
    const SolveMove m{from / n, from % n, to / n, to % n};
    if (!found && !(m == avoid)) found = m;
  });
  return found;
}

struct Position {
  const char* pack;
  int level;
  // Slides of the shipped answer played first, then (when set) one slide off that answer.
  int answerSlides;
  bool strayAfter;
  // How the player asks for the hint: the button, its key or the pad button behind that key.
  const char* ask = "click NextSlide";
};

TEST(NextSlideHint, HandShowsASlideOneNearerTheSolution) {
  plat::EngineLog::setEcho(false);
  const std::vector<Position> positions = {
      {"easy", 4, 0, false},  {"medium", 11, 1, false},         {"hard", 30, 2, true},
      {"extra3", 8, 0, true}, {"medium", 8, 1, false, "key N"}, {"hard", 10, 0, true, "pad Back"},
  };
  for (const Position& p : positions) {
    SCOPED_TRACE(std::string(p.pack) + " " + std::to_string(p.level) + " after " + std::to_string(p.answerSlides) +
                 ", " + p.ask);
    const auto shipped = e2e::solveShipped(p.pack, p.level);
    ASSERT_TRUE(shipped);
    e2e::HeadlessGame game(e2e::HeadlessGameOptions("next-slide").chooseLevel(p.pack, p.level));
    game.start();
    ASSERT_TRUE(game.boardReady());
    // Set after start-up, which tops the count up to the day's free hints.
    HintsTracker::hintsCount = 3;
    std::string script = "wait 5\n";
    for (int i = 0; i < p.answerSlides; ++i)
      script += e2e::dragCellLine(shipped->result.moves[static_cast<std::size_t>(i)]) + "wait 14\n";
    ASSERT_TRUE(game.play(script));
    GameManager* gm = GameManager::instance;
    if (p.strayAfter) {
      const auto stray = otherSlide(boardAsItStands(gm->currentLevel, gm->board),
                                    shipped->result.moves[static_cast<std::size_t>(p.answerSlides)]);
      ASSERT_TRUE(stray);
      ASSERT_TRUE(game.play(e2e::dragCellLine(*stray) + "wait 14\n"));
    }
    const LevelData before = boardAsItStands(gm->currentLevel, gm->board);
    const int distance = distanceToSolution(before);
    ASSERT_GT(distance, 0);
    ASSERT_EQ(gm->movesCount, p.answerSlides + (p.strayAfter ? 1 : 0)) << "a scripted slide did not land";

    ASSERT_TRUE(game.play(std::string(p.ask) + "\n"));
    ASSERT_TRUE(framesUntil(game, [&] { return game.shown("NextSlideHand") != nullptr; })) << "no hand came";
    EXPECT_EQ(game.shown("Searching"), nullptr) << "the spinner outlived the search";
    EXPECT_EQ(static_cast<int>(HintsTracker::hintsCount), 2);

    // The hand's stroke, read back as board cells, is a legal slide one nearer a solution.
    const auto* tutorial = game.shown("NextSlideHand")->getComponent<Tutorial>();
    ASSERT_EQ(tutorial->frames.size(), 3u);
    const eng::Vec3 holder = gm->tilesHolder->worldPosition();
    const SolveMove shown{
        eng::roundToInt(tutorial->frames[1].from.x - holder.x), eng::roundToInt(tutorial->frames[1].from.y - holder.y),
        eng::roundToInt(tutorial->frames[1].to.x - holder.x), eng::roundToInt(tutorial->frames[1].to.y - holder.y)};
    const std::vector<int> after =
        applyMoves(before.GridPos, before.LevelGrid, {shown}, CoreManager::Instance->CatalogueFlags());
    ASSERT_FALSE(after.empty()) << "the hand shows no legal slide";
    LevelData next = before;
    next.GridPos = after;
    EXPECT_EQ(distanceToSolution(next), distance - 1);
    EXPECT_EQ(boardAsItStands(gm->currentLevel, gm->board).GridPos, before.GridPos) << "the hint moved a tile itself";

    // The hand keeps playing until the player slides, then goes.
    ASSERT_TRUE(game.play("wait 120\n"));
    EXPECT_NE(game.shown("NextSlideHand"), nullptr);
    ASSERT_TRUE(game.play(e2e::dragCellLine(shown) + "wait 14\n"));
    EXPECT_EQ(game.shown("NextSlideHand"), nullptr);
    EXPECT_EQ(static_cast<int>(HintsTracker::hintsCount), 2);
  }
}

// The hand rests on the tile before its first glide; a slide made inside that rest sends it
// away as surely as a later one. At 1/240 s a frame the board takes a whole slide well inside the
// rest, and a hand left on would point at a board that is gone.
TEST(NextSlideHint, ASlideDuringTheHandsFirstRestSendsTheHandAway) {
  plat::EngineLog::setEcho(false);
  e2e::HeadlessGame game(e2e::HeadlessGameOptions("next-slide-early").chooseLevel("medium", 11));
  game.start();
  ASSERT_TRUE(game.boardReady());
  HintsTracker::hintsCount = 3;
  game.backend().setFrameSeconds(1.0 / 240);
  ASSERT_TRUE(game.play("wait 5\nclick NextSlide\n"));
  ASSERT_TRUE(framesUntil(game, [&] { return game.shown("NextSlideHand") != nullptr; })) << "no hand came";
  eng::GameObject* hand = game.shown("NextSlideHand");
  const auto* tutorial = hand->getComponent<Tutorial>();
  ASSERT_EQ(tutorial->frameCounter, 0) << "the hand has not left its first rest yet";
  const eng::Vec3 holder = GameManager::instance->tilesHolder->worldPosition();
  const SolveMove shown{
      eng::roundToInt(tutorial->frames[1].from.x - holder.x), eng::roundToInt(tutorial->frames[1].from.y - holder.y),
      eng::roundToInt(tutorial->frames[1].to.x - holder.x), eng::roundToInt(tutorial->frames[1].to.y - holder.y)};

  struct MoveCount {
    int moves = 0;
    MoveCount() {
      GameManager::OnTileMove.add(this, 1, [this] { ++moves; });
    }
    ~MoveCount() { GameManager::OnTileMove.remove(this, 1); }
  } count;
  ASSERT_TRUE(game.play(e2e::dragCellLine(shown)));
  ASSERT_TRUE(game.runUntil([&] { return count.moves > 0; }, 60)) << "the board took the slide";
  EXPECT_EQ(tutorial->frameCounter, 0) << "the slide came inside the first rest";
  game.frame();
  EXPECT_FALSE(hand->activeSelf());
  game.frames(480);
  EXPECT_FALSE(hand->activeInHierarchy()) << "the hand came back for a board that is gone";
  EXPECT_EQ(static_cast<int>(HintsTracker::hintsCount), 2);
}

// Where no thread can take the search (a browser build without them), it goes a bounded share a
// frame on the game's thread. On the shipped level whose search is the largest, the hint still
// comes: spread over many frames, with the spinner turning all the while, and pointing at the very
// slide the search finds in one go.
TEST(NextSlideHint, InSlicesOfFramesTheLargestSearchShowsTheSameSlide) {
  plat::EngineLog::setEcho(false);
  struct Slices {
    Slices() { solver::forceSlices(true, 4); }
    ~Slices() { solver::forceSlices(false); }
  } slices;
  e2e::HeadlessGame game(e2e::HeadlessGameOptions("next-slide-sliced").chooseLevel("extra3", 14));
  game.start();
  ASSERT_TRUE(game.boardReady());
  HintsTracker::hintsCount = 3;
  GameManager* gm = GameManager::instance;
  const LevelData board = boardAsItStands(gm->currentLevel, gm->board);
  auto* hint = gm->gameObject().getComponent<NextSlideHint>();
  ASSERT_NE(hint, nullptr);
  SolverLimits limits;
  limits.maxStates = hint->maxStates;
  const SolveResult oneGo = solveLevel(board, CoreManager::Instance->CatalogueFlags(), limits, &board.Solution);
  ASSERT_EQ(oneGo.status, SolveStatus::Solved);
  ASSERT_GT(oneGo.states, 500'000u);

  ASSERT_TRUE(game.play("wait 5\n"));
  const auto framesBefore = game.world().frameCount();
  ASSERT_TRUE(game.play("click NextSlide\n"));
  EXPECT_TRUE(hint->proof().sliced());
  int frames = 0;
  bool spinnerAllAlong = true;
  while (game.shown("NextSlideHand") == nullptr && frames < 20000) {
    spinnerAllAlong = spinnerAllAlong && (game.shown("Searching") != nullptr || !hint->Searching());
    game.frame();
    ++frames;
  }
  ASSERT_NE(game.shown("NextSlideHand"), nullptr) << "no hand came";
  EXPECT_TRUE(spinnerAllAlong) << "the spinner stopped while the search ran";
  EXPECT_EQ(game.shown("Searching"), nullptr);
  // Four steps of 256 states a frame at most: the search took its time in small shares.
  EXPECT_GE(hint->proof().slices(), 100);
  EXPECT_LE(hint->proof().slices(), static_cast<int>(game.world().frameCount() - framesBefore)) << "one share a frame";
  const auto* tutorial = game.shown("NextSlideHand")->getComponent<Tutorial>();
  const eng::Vec3 holder = gm->tilesHolder->worldPosition();
  const SolveMove shown{
      eng::roundToInt(tutorial->frames[1].from.x - holder.x), eng::roundToInt(tutorial->frames[1].from.y - holder.y),
      eng::roundToInt(tutorial->frames[1].to.x - holder.x), eng::roundToInt(tutorial->frames[1].to.y - holder.y)};
  EXPECT_EQ(shown, oneGo.moves.front());
  EXPECT_EQ(static_cast<int>(HintsTracker::hintsCount), 2);
}

TEST(NextSlideHint, PastItsBudgetOffersTheOverlayAndSpendsNothing) {
  plat::EngineLog::setEcho(false);
  e2e::HeadlessGame game(e2e::HeadlessGameOptions("next-slide-budget").chooseLevel("hard", 30));
  game.start();
  ASSERT_TRUE(game.boardReady());
  HintsTracker::hintsCount = 2;
  auto* hint = GameManager::instance->gameObject().getComponent<NextSlideHint>();
  ASSERT_NE(hint, nullptr);
  hint->maxStates = 50;
  ASSERT_TRUE(game.play("wait 5\nclick NextSlide\n"));
  ASSERT_TRUE(framesUntil(game, [&] { return game.shown("NextSlideTooLong") != nullptr; }));
  EXPECT_EQ(game.shown("NextSlideHand"), nullptr);
  EXPECT_EQ(static_cast<int>(HintsTracker::hintsCount), 2);
  EXPECT_FALSE(GameManager::instance->solutionOverlay.solutionShown);

  ASSERT_TRUE(game.play("click ShowSolutionInstead\nwait 5\n"));
  EXPECT_EQ(game.shown("NextSlideTooLong"), nullptr);
  EXPECT_TRUE(GameManager::instance->solutionOverlay.solutionShown);
  EXPECT_EQ(static_cast<int>(HintsTracker::hintsCount), 1);
}

TEST(NextSlideHint, WithNoHintsLeftOpensTheOfferInsteadOfSearching) {
  plat::EngineLog::setEcho(false);
  e2e::HeadlessGame game(e2e::HeadlessGameOptions("next-slide-none").chooseLevel("medium", 11));
  game.start();
  ASSERT_TRUE(game.boardReady());
  HintsTracker::hintsCount = 0;
  ASSERT_TRUE(game.play("wait 5\nclick NextSlide\nwait 30\n"));
  EXPECT_NE(game.shown("HintOffer"), nullptr);
  EXPECT_EQ(game.shown("NextSlideHand"), nullptr);
  EXPECT_EQ(static_cast<int>(HintsTracker::hintsCount), 0);
}

}  // namespace
