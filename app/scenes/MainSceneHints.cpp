// The ad layer's share of the puzzle scene: the hints-left coin on the solve button, the offer
// that opens when none are left (a rewarded video for more, where the build has ads), and the
// win screen's way out through the interstitial cadence.
#include "ads/AdBreak.h"
#include "ads/AdsManager.h"
#include "ads/HintButton.h"
#include "ads/HintOffer.h"
#include "ads/HintReward.h"
#include "app/scenes/MenuKit.h"
#include "core/HintsTracker.h"
#include "tutorial/NextSlideHint.h"
#include "app/scenes/Scenes.h"
#include "core/model/LevelChoice.h"
#include "engine/Resources.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "ui/KeyPressHandler.h"

namespace {
// A watched video is worth this many hints.
constexpr int kHintsPerVideo = 10;
// After a video the network loads the next one (1.2 s for the house network): "No video right
// now" only once that had time to end without one.
constexpr float kNextVideoLoadSeconds = 2.5f;
constexpr eng::Color kDim = eng::Color::hex(0x0B1118, 0.62f);

eng::GameObject* buildOffer(eng::GameObject* canvas, HintOffer*& offer) {
  eng::GameObject* root = eng::createObject("HintOffer", canvas);
  root->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) { r.stretch = true; });
  root->addComponentConfigured<eng::UiImage>([](eng::UiImage& i) {
    i.color = kDim;
    i.raycastTarget = true;
  });
  eng::GameObject* panel = menu::makeImage(root, "Panel", eng::Resources::loadSprite("Sprites/board_backdrop"),
                                           menu::kCentre, {}, {860, 960}, true);
  panel->getComponent<eng::UiImage>()->preserveAspect = false;
  menu::makeLabel(panel, "Title", "hint_offer_title", menu::kTop, {0, -150, 0}, {520, 110},
                  {.fontSize = 76, .color = menu::kWhite});
  eng::GameObject* close = menu::makeButton(panel, "OfferClose", menu::sprite("ad_close"), menu::mirroredAnchor({1, 1}),
                                            {menu::mirroredX(-100), -100, 0}, {130, 130}, nullptr);
#ifdef PELLWAY_HOUSE_ADS
  menu::makeLabel(panel, "Body", "hint_offer_body", menu::kCentre, {0, 170, 0}, {720, 180},
                  {.fontSize = 48, .color = menu::kCream, .wrap = true});
  eng::GameObject* coin = menu::makeImage(panel, "Reward", menu::sprite("badge"), menu::kCentre, {0, 0, 0}, {170, 170});
  auto* amount =
      menu::makeNumberLabel(coin, "Amount", menu::kCentre, {0, 4, 0}, {170, 170}, 58)->getComponent<eng::UiText>();
  amount->color = menu::kHeaderEdge;
  // Appended rather than "+" + string: GCC 12 at -O3 sees a false overlap in the inlined insert.
  amount->setText(std::string("+").append(std::to_string(kHintsPerVideo)));
  eng::GameObject* watch =
      menu::makeButton(panel, "AdWatch", menu::sprite("button_wide"), menu::kCentre, {0, -200, 0}, {620, 190}, nullptr);
  watch->getComponent<eng::UiImage>()->preserveAspect = false;
  menu::makeImage(watch, "Play", menu::sprite("play_icon"), menu::kLeft, {menu::mirroredX(0) + 95, 6, 0}, {90, 90});
  menu::makeLabel(watch, "Label", "ad_watch", menu::kCentre, {45, 6, 0}, {440, 110}, {.fontSize = 54});
  eng::GameObject* note = menu::makeLabel(panel, "NoVideo", "ad_no_video", menu::kBottom, {0, 150, 0}, {720, 90},
                                          {.fontSize = 38, .color = menu::kMutedCream});
#endif
  menu::makeLabel(panel, "Refill", "hint_offer_refill", menu::kBottom, {0, 70, 0}, {720, 80},
                  {.fontSize = 38, .color = menu::kMutedCream});

  HintReward* reward = root->addComponentConfigured<HintReward>([](HintReward& r) { r.reward = kHintsPerVideo; });
  HintButton* replay = root->addComponentConfigured<HintButton>(
      [&](HintButton& h) { h.resumebutton = close->getComponent<eng::UiButton>(); });
  offer->panel = root;
  offer->hintReward = reward;
  offer->hintButton = replay;
#ifdef PELLWAY_HOUSE_ADS
  offer->watchButton = watch->getComponent<eng::UiButton>();
  offer->noVideoNote = note;
  menu::onClick(watch, [offer] { offer->WatchAd(); });
#endif
  menu::onClick(close, [offer] { offer->CloseOffer(); });
  if (KeyPressHandler* handler = eng::findObjectOfType<KeyPressHandler>())
    menu::addBackAction(root, handler, [offer] { offer->CloseOffer(); });
  root->setActive(false);
  return root;
}

}  // namespace

void decorateMainSceneHints(const MainSceneParts& parts) {
  if (!parts.solveButton || !parts.canvas) return;
  eng::GameObject* solve = &parts.solveButton->gameObject();
  eng::GameObject* coin = menu::makeImage(solve, "HintsLeft", menu::sprite("badge"), {1, 1}, {-28, -28}, {88, 88});
  auto* count =
      menu::makeNumberLabel(coin, "Count", menu::kCentre, {0, 3, 0}, {88, 88}, 48)->getComponent<eng::UiText>();
  count->color = menu::kHeaderEdge;

  // The hand spends from the same count as the bulb, so it wears the same coin: a player sees
  // what a press costs before pressing.
  eng::UiText* handCount = nullptr;
  if (parts.nextSlideButton) {
    eng::GameObject* handCoin = menu::makeImage(&parts.nextSlideButton->gameObject(), "NextSlideHintsLeft",
                                                menu::sprite("badge"), {1, 1}, {-28, -28}, {88, 88});
    handCount = menu::makeNumberLabel(handCoin, "NextSlideCount", menu::kCentre, {0, 3, 0}, {88, 88}, 48)
                    ->getComponent<eng::UiText>();
    handCount->color = menu::kHeaderEdge;
  }

  HintOffer* offer = solve->addComponentConfigured<HintOffer>([&](HintOffer& o) {
    o.hintsLeftText = count;
    o.nextSlideHintsLeftText = handCount;
    o.nextVideoLoadSeconds = kNextVideoLoadSeconds;
  });
  buildOffer(parts.canvas, offer);
  menu::onClick(solve, [offer] { offer->SolvePressed(); });

  if (NextSlideHint* hint = parts.nextSlide) {
    hint->showOverlay = [offer] { offer->SolvePressed(); };
    // The note that the search would take too long answers the back key as its "Not now" does,
    // rather than letting the press open the pause menu under it.
    if (hint->budgetNote)
      if (KeyPressHandler* handler = eng::findObjectOfType<KeyPressHandler>())
        menu::addBackAction(hint->budgetNote, handler, [hint] { hint->CloseNote(); });
    if (parts.nextSlideButton) {
      menu::onClick(&parts.nextSlideButton->gameObject(), [offer, hint] {
        if (HintsTracker::hintsCount > 0 || hint->Searching() || LevelChoice::selected().isTestPlay())
          hint->Pressed();
        else
          offer->OpenOffer();
      });
    }
  }
}

void leaveFinishedLevel(const std::function<void()>& go) {
  // A designer's test play is no level of the game: it neither brings the next ad nearer nor
  // shows one on the way back to the editor.
  if (AdsManager::Instance && !LevelChoice::selected().isTestPlay()) AdsManager::Instance->UpdateAds();
  AdBreak::AfterAd(go);
}
