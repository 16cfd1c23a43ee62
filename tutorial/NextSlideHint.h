// The next-slide hint: from the board as it stands, the solver finds the first slide of a shortest
// answer as background work (on a thread, or in slices a frame at a time where there is none) and
// the tutorial's hand shows it. A found slide costs one hint from the same counter as the solution overlay; a search that would pass its state budget costs nothing
// and says so, offering the overlay instead. The frame never waits: the result is applied here, on
// the main thread, while a spinner turns on the button.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "core/solver/OptimumProof.h"
#include "engine/Object.h"

class NextSlideHint : public eng::Cloneable<NextSlideHint> {
 public:
  // Scene data.
  eng::GameObject* hand = nullptr;        // carries a Tutorial; hidden until a slide is shown
  eng::GameObject* spinner = nullptr;     // turns while the search runs; may be null
  eng::GameObject* budgetNote = nullptr;  // says the search is too long, offers the overlay; may be null
  // Opens the solution overlay by the hint road (which spends its own hint, or offers more).
  std::function<void()> showOverlay;
  // States the search may store. Counted in states, never seconds, so every machine answers the
  // same board the same way; the largest shipped levels need well under this from any board.
  std::size_t maxStates = 3'000'000;
  float holdSeconds = 0.35f;
  float glideSeconds = 0.9f;
  // Degrees per second of the spinner.
  float spinSpeed = 360;

  // What the search may spend: maxStates, never the clock.
  SolverLimits searchLimits() const;
  // Bound to the next-slide button: starts a search unless one runs or the board is not still.
  void Pressed();
  // Bound to the note's overlay button.
  void OverlayInstead();
  void CloseNote();
  bool Searching() const { return proof_.pending(); }
  const OptimumProof& proof() const { return proof_; }

 protected:
  void update() override;
  void onDisable() override;

 private:
  void apply(const SolveResult& result);
  // The hand's own script listens for moves only once its first rest is over, and a quick player
  // slides inside that rest; the hint listens from the moment it shows the hand, so any slide
  // sends the hand away before it can point at a board that is gone.
  void handAwayAtFirstMove();
  void stopListening();
  bool listening_ = false;

  OptimumProof proof_;
  // The board the running search started from: a slide made meanwhile makes its answer stale.
  std::vector<int> searched_;
  float spun_ = 0;
};
