// The solve button's road: with hints left (or the solution already shown) it shows or hides the
// solution; with none left it opens the offer of a rewarded video whose completion adds the hint
// placement's reward to the hint counter. Also keeps the hints-left badge on the button.
#pragma once
#include <climits>
#include <string>

#include "engine/Object.h"
#include "engine/Ui.h"

class HintButton;
class HintReward;

class HintOffer : public eng::Cloneable<HintOffer> {
 public:
  // Scene data.
  eng::GameObject* panel = nullptr;        // the offer, hidden until asked for
  eng::UiButton* watchButton = nullptr;    // AdWatch; null in builds without ads
  eng::GameObject* noVideoNote = nullptr;  // shown while no video is ready; may be null
  eng::UiText* hintsLeftText = nullptr;    // the badge on the solve button
  HintReward* hintReward = nullptr;
  HintButton* hintButton = nullptr;               // replays the offer's close after a reward
  eng::UiText* nextSlideHintsLeftText = nullptr;  // the same count on the hand button; may be null
  // Real seconds after a video ends (watched or skipped) in which a missing video is taken for the
  // next one still loading, not for "no video": the note would otherwise greet every skip.
  float nextVideoLoadSeconds = 2.5f;

  // Bound to the solve button.
  void SolvePressed();
  // The offer of more hints, on a still board; also for the next-slide hint once none are left.
  void OpenOffer();
  // Bound to AdWatch.
  void WatchAd();
  // Bound to the offer's close button (and replayed by hintButton).
  void CloseOffer();
  bool OfferOpen() const;

 protected:
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;

 private:
  void Completed(const std::string& placement);
  void Interrupted(const std::string& placement);
  std::string placement() const;

  bool waitingForVideo_ = false;
  bool subscribed_ = false;
  int badgeShows_ = INT_MIN;
  float sinceVideo_ = 1e9f;  // real seconds since the last video ended
};
