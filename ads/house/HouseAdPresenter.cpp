// The card's countdowns run on real time, so a paused game (time scale 0) cannot hold an ad open
// or cut one short. While a card is up it holds the board and answers the back key itself: the
// back key closes an interstitial that may be closed and skips a rewarded card.
#include "ads/house/HouseAdPresenter.h"

#include <cmath>

#include "ads/AdBreak.h"
#include "core/GameManager.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "localization/LanguageManager.h"
#include "localization/TranslatedText.h"
#include "ui/KeyPressHandler.h"

namespace {
constexpr std::size_t kBackKeyOperation = 0xAD;
}  // namespace

void HouseAdPresenter::awake() {
  if (Instance != nullptr && Instance != this) {
    eng::destroy(&gameObject());
    return;
  }
  Instance = this;
  gameObject().dontDestroyOnLoad();
  if (root) root->setActive(false);
}

void HouseAdPresenter::onDestroy() {
  if (Instance != this) return;
  Instance = nullptr;
  // Torn down with a card up (the run is ending): what waited for the card must not run now, in
  // the middle of the teardown, so the break is forgotten rather than ended.
  if (showing_) AdBreak::Reset();
  showing_ = false;
}

bool HouseAdPresenter::PicturesPresent(int card) const {
  if (card < 0 || card >= static_cast<int>(cards.size())) return false;
  for (const auto& path : cards[static_cast<std::size_t>(card)].pictures)
    if (!eng::Resources::loadSprite(path).valid()) return false;
  return true;
}

void HouseAdPresenter::SetText(eng::UiText* label, const std::string& key) {
  if (!label) return;
  auto* translated = label->gameObject().getComponent<Localization::TranslatedText>();
  if (translated && Localization::LanguageManager::Instance) {
    translated->key = key;
    translated->UpdateText();
  } else {
    label->setText(key);
  }
}

bool HouseAdPresenter::Present(const HouseAdFill& fill, Kind kind, std::function<void(bool)> done) {
  if (showing_ || !root || fill.card < 0 || fill.card >= static_cast<int>(cards.size())) return false;
  if (!AdBreak::SceneIsQuiet()) return false;
  const HouseAdCard& card = cards[static_cast<std::size_t>(fill.card)];
  for (const auto& c : cards)
    if (c.art) c.art->setActive(false);
  if (card.art) card.art->setActive(true);
  SetText(title, card.titleKey);
  SetText(body, card.bodyKey);
  if (packName) {
    packName->gameObject().setActive(!fill.pack.empty());
    if (!fill.pack.empty()) SetText(packName, "pack_" + fill.pack);
  }

  kind_ = kind;
  secondsLeft_ = kind == Kind::Interstitial ? closeDelaySeconds : rewardedSeconds;
  shownSeconds_ = -1;
  done_ = std::move(done);
  if (closeButton) {
    closeButton->gameObject().setActive(kind == Kind::Interstitial);
    closeButton->interactable = false;
  }
  if (closeCover) closeCover->setActive(true);
  if (rewardBar) rewardBar->setActive(kind == Kind::Rewarded);
  if (interstitialFoot) interstitialFoot->setActive(kind == Kind::Interstitial);
  if (skipButton) skipButton->interactable = true;
  ShowCountdown();

  root->setActive(true);
  showing_ = true;
  AdBreak::Begin();
  if (GameManager* gm = GameManager::instance) gm->UI_PAUSE.hold(this);
  PushBackKey();
  return true;
}

int HouseAdPresenter::SecondsLeft() const { return secondsLeft_ > 0 ? static_cast<int>(std::ceil(secondsLeft_)) : 0; }

void HouseAdPresenter::ShowCountdown() {
  const int left = SecondsLeft();
  if (left == shownSeconds_) return;
  shownSeconds_ = left;
  const std::string digits = std::to_string(left);
  if (kind_ == Kind::Interstitial) {
    if (closeCountdown) closeCountdown->setText(digits);
    if (left == 0) {
      if (closeCover) closeCover->setActive(false);
      if (closeButton) closeButton->interactable = true;
    }
  } else if (rewardCountdown) {
    rewardCountdown->setText(digits);
  }
}

void HouseAdPresenter::update() {
  if (!showing_) return;
  // Frames are needed only while a countdown runs; a card waiting for AdClose lets the window sleep.
  if (secondsLeft_ > 0) eng::World::current().keepAwake();
  secondsLeft_ -= eng::Time::unscaledDeltaTime();
  ShowCountdown();
  if (kind_ == Kind::Rewarded && secondsLeft_ <= 0) Finish(true);
}

void HouseAdPresenter::Close() {
  if (!showing_ || kind_ != Kind::Interstitial || secondsLeft_ > 0) return;
  Finish(true);
}

void HouseAdPresenter::Skip() {
  if (!showing_ || kind_ != Kind::Rewarded) return;
  Finish(false);
}

void HouseAdPresenter::Finish(bool completed) {
  showing_ = false;
  if (root) root->setActive(false);
  PopBackKey();
  if (GameManager::instance) GameManager::instance->UI_PAUSE.release(this);
  auto done = std::move(done_);
  done_ = nullptr;
  if (done) done(completed);
  AdBreak::End();
}

void HouseAdPresenter::PushBackKey() {
  backKeys_ = eng::findObjectOfType<KeyPressHandler>();
  if (KeyPressHandler* h = backKeys_.get())
    h->PushAction({this, kBackKeyOperation, [this] { kind_ == Kind::Interstitial ? Close() : Skip(); }});
}

void HouseAdPresenter::PopBackKey() {
  if (KeyPressHandler* h = backKeys_.get()) h->RemoveAction({this, kBackKeyOperation, nullptr});
  backKeys_ = nullptr;
}
