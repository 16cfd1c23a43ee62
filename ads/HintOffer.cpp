// The offer pauses the board while it is open, as the pause menu does, so a press meant for it
// never reaches a tile; it opens only on a still board, so it never hides a slide or the ball.
#include "ads/HintOffer.h"

#include <algorithm>

#include "ads/AdBreak.h"
#include "ads/HintButton.h"
#include "ads/HintReward.h"
#include "ads/Rewards.h"
#include "core/GameManager.h"
#include "core/HintsTracker.h"
#include "core/model/LevelChoice.h"
#include "engine/Time.h"

namespace {
constexpr std::size_t kCompletedKey = 1;
constexpr std::size_t kInterruptedKey = 2;
}  // namespace

std::string HintOffer::placement() const { return hintReward ? hintReward->localPlacement : std::string("hint"); }

bool HintOffer::OfferOpen() const { return panel && panel->activeSelf(); }

void HintOffer::onEnable() {
  if (subscribed_) return;
  Rewards::OnAdCompleted.add(this, kCompletedKey, [this](const std::string& p) { Completed(p); });
  Rewards::OnAdInterrupted.add(this, kInterruptedKey, [this](const std::string& p) { Interrupted(p); });
  subscribed_ = true;
}

void HintOffer::onDisable() {
  if (!subscribed_) return;
  Rewards::OnAdCompleted.remove(this, kCompletedKey);
  Rewards::OnAdInterrupted.remove(this, kInterruptedKey);
  subscribed_ = false;
}

void HintOffer::SolvePressed() {
  GameManager* gm = GameManager::instance;
  if (!gm || OfferOpen()) return;
  // A designer checking a level spends no hints, so an empty counter offers no ad for one either.
  if (gm->solutionOverlay.solutionShown || HintsTracker::hintsCount > 0 || LevelChoice::selected().isTestPlay()) {
    gm->ShowSolution();
    return;
  }
  OpenOffer();
}

void HintOffer::OpenOffer() {
  GameManager* gm = GameManager::instance;
  if (!gm || OfferOpen() || !AdBreak::SceneIsQuiet()) return;
  if (panel) panel->setActive(true);
  gm->UI_PAUSE.hold(this);
}

void HintOffer::CloseOffer() {
  if (panel) panel->setActive(false);
  waitingForVideo_ = false;
  if (GameManager::instance) GameManager::instance->UI_PAUSE.release(this);
}

void HintOffer::WatchAd() {
  if (!Rewards::Instance || !OfferOpen()) return;
  waitingForVideo_ = true;
  Rewards::Instance->PlayAd(placement());
  // Nothing came up: no network had a video for the placement after all.
  if (!AdBreak::Showing()) waitingForVideo_ = false;
}

void HintOffer::Completed(const std::string& p) {
  if (p == placement()) sinceVideo_ = 0;
  if (!waitingForVideo_ || p != placement()) return;
  waitingForVideo_ = false;
  HintsTracker::hintsCount = HintsTracker::hintsCount + (hintReward ? hintReward->reward : 0);
  if (hintButton) hintButton->ShowAd();
}

void HintOffer::Interrupted(const std::string& p) {
  if (p != placement()) return;
  waitingForVideo_ = false;
  sinceVideo_ = 0;
}

void HintOffer::lateUpdate() {
  const int left = HintsTracker::hintsCount;
  if (left != badgeShows_) {
    for (eng::UiText* badge : {hintsLeftText, nextSlideHintsLeftText})
      if (badge) badge->setText(std::to_string(std::max(left, 0)));
    badgeShows_ = left;
  }
  sinceVideo_ += eng::Time::unscaledDeltaTime();
  if (OfferOpen() && watchButton) {
    const bool ready = Rewards::Instance && Rewards::Instance->IsAvailable(placement());
    watchButton->interactable = ready;
    if (noVideoNote) noVideoNote->setActive(!ready && sinceVideo_ >= nextVideoLoadSeconds);
  }
}
