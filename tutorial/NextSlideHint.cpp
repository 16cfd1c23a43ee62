#include "tutorial/NextSlideHint.h"

#include <cmath>
#include <limits>

#include "core/GameManager.h"
#include "core/HintsTracker.h"
#include "core/model/LevelChoice.h"
#include "core/model/CoreManager.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialLesson.h"
#include "core/model/StoredRanges.h"

namespace {
// A board the player may ask about: loaded, still, and not yet rolling the ball.
bool boardIsStill(const GameManager& gm) {
  return gm.hasLevel && !gm.UI_PAUSE && !gm.slide.inMove && !gm.slide.tileAnim && !gm.ballRun.ballAnim &&
         !gm.levelEndAnim && !gm.levelBeginAnim;
}
}  // namespace

void NextSlideHint::Pressed() {
  GameManager* gm = GameManager::instance;
  if (!gm || Searching() || !boardIsStill(*gm) || !CoreManager::Instance) return;
  CloseNote();
  LevelData board = boardAsItStands(gm->currentLevel, gm->board);
  searched_ = board.GridPos;
  proof_.start(std::move(board), CoreManager::Instance->CatalogueFlags(), searchLimits());
  if (spinner) spinner->setActive(true);
}

SolverLimits NextSlideHint::searchLimits() const {
  SolverLimits limits;
  limits.maxStates = maxStates;
  limits.maxSeconds = std::numeric_limits<double>::infinity();
  // The search trusts a bound on the slides still needed: the same shortest answer from a small
  // share of the layouts, which brings the hardest boards a player reaches within the budget.
  limits.lowerBound = true;
  return limits;
}

void NextSlideHint::OverlayInstead() {
  CloseNote();
  if (showOverlay) showOverlay();
}

void NextSlideHint::CloseNote() {
  if (budgetNote) budgetNote->setActive(false);
}

void NextSlideHint::update() {
  if (!Searching()) return;
  // A search in slices works only in frames: the window must not sleep while it runs.
  eng::World::current().keepAwake();
  if (spinner) {
    // A ring reads as round whatever its turn, so it breathes as it turns: the eye sees it working.
    spun_ += eng::Time::unscaledDeltaTime();
    spinner->rotateZ(-spinSpeed * eng::Time::unscaledDeltaTime());
    const float breath = 0.85f + 0.15f * std::sin(spun_ * 6.0f);
    spinner->setLocalScale({breath, breath, 1});
  }
  GameManager* gm = GameManager::instance;
  if (!gm || boardAsItStands(gm->currentLevel, gm->board).GridPos != searched_) {
    // The player moved on; the answer would point at a board that is gone, and costs nothing.
    proof_.cancel();
    if (spinner) spinner->setActive(false);
    return;
  }
  if (auto result = proof_.take()) {
    if (spinner) spinner->setActive(false);
    apply(*result);
  }
}

void NextSlideHint::apply(const SolveResult& result) {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  if (result.status == SolveStatus::LimitExceeded) {
    if (budgetNote) budgetNote->setActive(true);
    return;
  }
  // Already solved (the ball is about to roll) or a board no slide can mend: nothing to show.
  if (result.status != SolveStatus::Solved || result.moves.empty() || !hand || !gm->tilesHolder) return;
  auto* tutorial = hand->getComponent<Tutorial>();
  if (!tutorial) return;
  const SolveMove& m = result.moves.front();
  const eng::Vec3 holder = gm->tilesHolder->worldPosition();
  auto cellWorld = [&](int x, int y) { return holder + eng::Vec3{static_cast<float>(x), static_cast<float>(y), 0}; };
  // The hand's own start check compares these with the level the menus chose.
  tutorial->levelGroup = LevelChoice::selectedPack("");
  tutorial->levelNumber = LevelChoice::selectedNumber(0);
  tutorial->frames = slideStroke(cellWorld(m.fromX, m.fromY), cellWorld(m.toX, m.toY), holdSeconds, glideSeconds);
  tutorial->frameCounter = 0;
  tutorial->currentTime = 0;
  hand->setWorldPosition(tutorial->frames.front().from);
  hand->setActive(true);
  if (!listening_) {
    GameManager::OnTileMove.add(this, &NextSlideHint::handAwayAtFirstMove);
    listening_ = true;
  }
  // A designer checking a level spends none of the player's hints.
  if (!LevelChoice::selected().isTestPlay()) HintsTracker::hintsCount = HintsTracker::hintsCount - 1;
}

void NextSlideHint::handAwayAtFirstMove() {
  if (hand) hand->setActive(false);
  stopListening();
}

// The board's move event is class-wide and outlives the scene: the listener goes with the hint
// (a destroyed component is disabled first).
void NextSlideHint::stopListening() {
  if (!listening_) return;
  GameManager::OnTileMove.remove(this, &NextSlideHint::handAwayAtFirstMove);
  listening_ = false;
}

void NextSlideHint::onDisable() {
  proof_.cancel();
  if (spinner) spinner->setActive(false);
  stopListening();
}
