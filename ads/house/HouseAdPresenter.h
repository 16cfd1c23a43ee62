// The full-screen card both house networks show: an interstitial that may be closed (AdClose)
// once its countdown has run, or a rewarded card that runs a visible countdown and reports
// whether it was watched to the end or skipped (AdSkip). One per run, on a surviving canvas
// above every scene's own; its layout is scene data.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ads/house/HouseAdCard.h"
#include "engine/Object.h"
#include "engine/Ui.h"

class KeyPressHandler;

class HouseAdPresenter : public eng::Cloneable<HouseAdPresenter> {
 public:
  enum class Kind { Interstitial, Rewarded };

  static inline HouseAdPresenter* Instance = nullptr;

  // Scene data.
  std::vector<HouseAdCard> cards;
  eng::GameObject* root = nullptr;  // the card, hidden while no ad shows
  eng::UiText* title = nullptr;
  eng::UiText* body = nullptr;
  eng::UiText* packName = nullptr;              // under a pack card's picture
  eng::UiButton* closeButton = nullptr;         // AdClose
  eng::GameObject* closeCover = nullptr;        // over AdClose while it cannot be pressed yet
  eng::UiText* closeCountdown = nullptr;        // the seconds on closeCover
  eng::GameObject* interstitialFoot = nullptr;  // shown on interstitials only
  eng::GameObject* rewardBar = nullptr;         // a rewarded card's countdown and AdSkip
  eng::UiText* rewardCountdown = nullptr;
  eng::UiButton* skipButton = nullptr;  // AdSkip
  float closeDelaySeconds = 3;          // real seconds before an interstitial may be closed
  float rewardedSeconds = 5;            // real seconds a rewarded card runs

  // Puts a loaded card up; false when one is already up, the scene is moving or the fill names
  // no card. done(true) when a rewarded card ran to its end, done(false) when it was skipped; an
  // interstitial always reports true when closed.
  bool Present(const HouseAdFill& fill, Kind kind, std::function<void(bool)> done);
  bool Showing() const { return showing_; }
  Kind ShowingKind() const { return kind_; }
  // Whole seconds left on the countdown now on screen.
  int SecondsLeft() const;
  // Bound to AdClose and AdSkip.
  void Close();
  void Skip();
  // Whether every picture of the card is shipped.
  bool PicturesPresent(int card) const;

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void Finish(bool completed);
  void ShowCountdown();
  void SetText(eng::UiText* label, const std::string& key);
  void PushBackKey();
  void PopBackKey();

  bool showing_ = false;
  Kind kind_ = Kind::Interstitial;
  float secondsLeft_ = 0;
  int shownSeconds_ = -1;
  std::function<void(bool)> done_;
  eng::Ref<KeyPressHandler> backKeys_;
};
