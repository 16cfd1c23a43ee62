// The ad layer's run-long objects: the interstitial and rewarded mediation layers, the daily hint
// allowance and, in builds with ads, the house network with its full-screen card. The two layers
// wait under the consent holder: no network is started and no ad is asked for before the player
// has made the privacy choice, which they then pass on to their adapters. The card is
// laid out here like any screen: a dimmed backdrop that takes every press, the panel of the win
// screen, and a picture made of the game's own tiles for each topic.
#include <vector>

#include "ads/AdConsent.h"
#include "ads/AdsManager.h"
#include "ads/HintsTrackerLegacy.h"
#include "ads/Rewards.h"
#include "app/scenes/MenuKit.h"
#include "app/scenes/Scenes.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Ui.h"

#ifdef PELLWAY_HOUSE_ADS
#include "ads/house/HouseAdPresenter.h"
#include "ads/house/HouseAdService.h"
#include "ads/house/HouseRewardsProvider.h"
#endif

namespace {

// An interstitial every second finished level; one level earlier it is loaded.
constexpr int kShowRate = 2;

#ifdef PELLWAY_HOUSE_ADS
// Above every scene's canvases, the consent pop-up and the one-time fade (900); ads never show
// during a scene slide, whose canvas (1000) is higher still.
constexpr int kAdCanvasOrder = 950;
// A pretend network round trip: long enough to be a real wait, short enough that the next level
// is always long enough to hide it.
constexpr float kLoadSeconds = 1.2f;
// Real seconds before an interstitial may be closed, and how long a rewarded card runs.
constexpr float kCloseDelaySeconds = 3.0f;
constexpr float kRewardedSeconds = 5.0f;
// A failed rewarded load is tried again after this many real seconds.
constexpr float kRetrySeconds = 20.0f;
// The network's name for the hint placement.
constexpr const char* kHintPlacementId = "house_hint";

constexpr eng::Color kDim = eng::Color::hex(0x0B1118, 0.9f);
constexpr float kCell = 170;  // canvas units per tile in the card pictures
// The pipes' teal, as the board tints them.
constexpr eng::Color kPipeTint = eng::Color::hex(0x2A9D8F);

eng::SpriteAsset worldSprite(const std::string& name) { return eng::Resources::loadSprite("Sprites/" + name); }

// One tile of a card picture: its body and, when it has one, its pipe, as the board draws them.
void pictureTile(eng::GameObject* parent, int x, int y, const std::string& body, const std::string& pipe,
                 std::vector<std::string>& pictures) {
  const eng::Vec3 at{(static_cast<float>(x) - 1) * kCell, (static_cast<float>(y) - 1) * kCell, 0};
  eng::GameObject* tile = menu::makeImage(parent, "Tile", worldSprite(body), menu::kCentre, at, {kCell, kCell});
  pictures.push_back("Sprites/" + body);
  if (!pipe.empty()) {
    menu::makeImage(tile, "Pipe", worldSprite(pipe), menu::kCentre, {}, {kCell, kCell})
        ->getComponent<eng::UiImage>()
        ->color = kPipeTint;
    pictures.push_back("Sprites/" + pipe);
  }
  if (body == "tile_booster") {
    menu::makeImage(tile, "Booster", worldSprite("booster_up"), menu::kCentre, {}, {kCell, kCell});
    pictures.push_back("Sprites/booster_up");
  }
}

// A little solved board: the pipe runs from the start round the right-hand side to the finish.
HouseAdCard packCard(eng::GameObject* art) {
  HouseAdCard card{HouseAdCard::Topic::Pack, "ad_pack_title", "ad_pack_body", art, {}};
  pictureTile(art, 0, 2, "tile_start", "cap_r", card.pictures);
  pictureTile(art, 1, 2, "tile_movable", "pipe_h", card.pictures);
  pictureTile(art, 2, 2, "tile_movable", "pipe_bl", card.pictures);
  pictureTile(art, 0, 1, "tile_stone", "", card.pictures);
  pictureTile(art, 1, 1, "tile_crate", "", card.pictures);
  pictureTile(art, 2, 1, "tile_booster", "pipe_v", card.pictures);
  pictureTile(art, 0, 0, "tile_finish", "cap_r", card.pictures);
  pictureTile(art, 1, 0, "tile_fixed", "pipe_h", card.pictures);
  pictureTile(art, 2, 0, "tile_movable", "pipe_tl", card.pictures);
  menu::makeImage(art, "Ball", worldSprite("ball"), menu::kCentre, {-kCell, kCell, 0}, {kCell * 0.5f, kCell * 0.5f});
  card.pictures.push_back("Sprites/ball");
  return card;
}

// A board half built: empty wells, a few pieces laid, and the hand placing the next one.
HouseAdCard editorCard(eng::GameObject* art) {
  HouseAdCard card{HouseAdCard::Topic::Editor, "ad_editor_title", "ad_editor_body", art, {}};
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) pictureTile(art, x, y, "tile_empty", "", card.pictures);
  pictureTile(art, 0, 2, "tile_start", "cap_b", card.pictures);
  pictureTile(art, 0, 1, "tile_movable", "pipe_tr", card.pictures);
  pictureTile(art, 1, 1, "tile_fixed", "pipe_h", card.pictures);
  pictureTile(art, 2, 0, "tile_finish", "cap_t", card.pictures);
  menu::makeImage(art, "Hand", worldSprite("hand"), menu::kCentre, {kCell * 1.05f, -kCell * 0.05f, 0},
                  {kCell * 1.2f, kCell * 1.2f});
  card.pictures.push_back("Sprites/hand");
  return card;
}

// The solve button with a full coin of hints.
HouseAdCard hintsCard(eng::GameObject* art) {
  HouseAdCard card{HouseAdCard::Topic::DailyHints, "ad_hints_title", "ad_hints_body", art, {}};
  menu::makeImage(art, "Solve", worldSprite("btn_solve"), menu::kCentre, {0, -20, 0}, {420, 420});
  eng::GameObject* coin = menu::makeImage(art, "Coin", menu::sprite("badge"), menu::kCentre, {150, 140, 0}, {190, 190});
  auto* three =
      menu::makeNumberLabel(coin, "Count", menu::kCentre, {0, 4, 0}, {190, 190}, 96)->getComponent<eng::UiText>();
  three->color = menu::kHeaderEdge;
  three->setText("3");
  card.pictures = {"Sprites/btn_solve", "Sprites/ui/badge"};
  return card;
}

HouseAdPresenter* buildHouseAdCard() {
  eng::GameObject* root = eng::createObject("HouseAds");
  root->addComponentConfigured<eng::Canvas>([](eng::Canvas& c) { c.sortingOrder = kAdCanvasOrder; });
  root->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) { r.stretch = true; });

  eng::GameObject* screen = eng::createObject("AdCard", root);
  screen->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) { r.stretch = true; });
  screen->addComponentConfigured<eng::UiImage>([](eng::UiImage& i) {
    i.color = kDim;
    i.raycastTarget = true;
  });
  eng::GameObject* panel =
      menu::makeImage(screen, "Panel", worldSprite("board_backdrop"), menu::kCentre, {}, {920, 1500}, true);
  panel->getComponent<eng::UiImage>()->preserveAspect = false;

  menu::makeLabel(panel, "AdTag", "ad_label", menu::mirroredAnchor(menu::kTopLeft), {menu::mirroredX(120), -80, 0},
                  {180, 60}, {.fontSize = 38, .color = menu::kMutedCream});
  eng::UiText* title = menu::makeLabel(panel, "Title", "ad_pack_title", menu::kTop, {0, -235, 0}, {700, 110},
                                       {.fontSize = 70, .color = menu::kWhite})
                           ->getComponent<eng::UiText>();

  eng::GameObject* art = menu::makeRect(panel, "Art", menu::kCentre, {0, 165, 0}, {560, 560});
  auto topicArt = [&](const char* name) {
    eng::GameObject* a = menu::makeRect(art, name, menu::kCentre, {}, {560, 560});
    a->setActive(false);
    return a;
  };
  std::vector<HouseAdCard> cards = {packCard(topicArt("PackArt")), editorCard(topicArt("EditorArt")),
                                    hintsCard(topicArt("HintsArt"))};

  eng::UiText* packName = menu::makeLabel(panel, "PackName", "pack_medium", menu::kCentre, {0, -175, 0}, {760, 90},
                                          {.fontSize = 66, .color = menu::kGold})
                              ->getComponent<eng::UiText>();
  eng::UiText* body = menu::makeLabel(panel, "Body", "ad_pack_body", menu::kCentre, {0, -325, 0}, {780, 170},
                                      {.fontSize = 44, .color = menu::kCream, .wrap = true})
                          ->getComponent<eng::UiText>();

  // AdClose, at the top right: covered by a coin counting down until it may be pressed.
  eng::GameObject* close = menu::makeButton(panel, "AdClose", menu::sprite("ad_close"), menu::mirroredAnchor({1, 1}),
                                            {menu::mirroredX(-110), -110, 0}, {150, 150}, nullptr);
  eng::GameObject* cover = menu::makeImage(close, "Wait", menu::sprite("badge"), menu::kCentre, {}, {130, 130});
  eng::UiText* closeCount =
      menu::makeNumberLabel(cover, "Seconds", menu::kCentre, {0, 3, 0}, {130, 130}, 64)->getComponent<eng::UiText>();
  closeCount->color = menu::kHeaderEdge;

  // A rewarded card's own parts: the seconds left where an interstitial has AdClose, what
  // watching earns, and AdSkip at the foot.
  eng::GameObject* bar = eng::createObject("Rewarded", panel);
  bar->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) { r.stretch = true; });
  eng::GameObject* coin = menu::makeImage(bar, "Countdown", menu::sprite("badge"), menu::mirroredAnchor({1, 1}),
                                          {menu::mirroredX(-110), -110, 0}, {130, 130});
  eng::UiText* rewardCount =
      menu::makeNumberLabel(coin, "Seconds", menu::kCentre, {0, 3, 0}, {130, 130}, 64)->getComponent<eng::UiText>();
  rewardCount->color = menu::kHeaderEdge;
  menu::makeLabel(bar, "Reward", "ad_reward", menu::kBottom, {0, 300, 0}, {780, 80},
                  {.fontSize = 42, .color = menu::kGold});
  eng::GameObject* skip = menu::makeButton(bar, "AdSkip", menu::sprite("button_wide_secondary"), menu::kBottom,
                                           {0, 150, 0}, {460, 140}, nullptr);
  skip->getComponent<eng::UiImage>()->preserveAspect = false;
  menu::makeLabel(skip, "Label", "ad_skip", menu::kCentre, {0, 5, 0}, {400, 100}, {.fontSize = 52});
  // An interstitial's foot: whose card it is, the game's logo and name.
  eng::GameObject* foot = eng::createObject("Signature", panel);
  foot->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) { r.stretch = true; });
  menu::makeImage(foot, "Logo", menu::sprite(menu::rightToLeft() ? "logo_rtl" : "logo"), menu::kBottom, {0, 250, 0},
                  {380, 160});
  menu::makeLabel(foot, "Name", "title", menu::kBottom, {0, 120, 0}, {700, 80},
                  {.fontSize = 48, .color = menu::kCream});
  screen->setActive(false);

  HouseAdPresenter* presenter = root->addComponentConfigured<HouseAdPresenter>([&](HouseAdPresenter& p) {
    p.cards = std::move(cards);
    p.root = screen;
    p.title = title;
    p.body = body;
    p.packName = packName;
    p.closeButton = close->getComponent<eng::UiButton>();
    p.closeCover = cover;
    p.closeCountdown = closeCount;
    p.rewardBar = bar;
    p.interstitialFoot = foot;
    p.rewardCountdown = rewardCount;
    p.skipButton = skip->getComponent<eng::UiButton>();
    p.closeDelaySeconds = kCloseDelaySeconds;
    p.rewardedSeconds = kRewardedSeconds;
  });
  menu::onClick(close, [presenter] { presenter->Close(); });
  menu::onClick(skip, [presenter] { presenter->Skip(); });
  return presenter;
}
#endif

// Made once per run. The layers may still sleep under the consent holder, where their Instance
// is not set yet, so the objects themselves are remembered.
eng::Ref<eng::GameObject>& madeLayers() {
  static eng::Ref<eng::GameObject> object;
  return object;
}

}  // namespace

void createAdManagers() {
#ifdef PELLWAY_HOUSE_ADS
  HouseAdPresenter* presenter = HouseAdPresenter::Instance ? HouseAdPresenter::Instance : buildHouseAdCard();
#endif
  if (madeLayers() || AdsManager::Instance) {
    if (HintsTrackerLegacy::instance == nullptr)
      eng::createObject("HintsTrackerLegacy")->addComponent<HintsTrackerLegacy>();
    return;
  }
  eng::GameObject* layers = eng::createObject("AdLayers", afterConsentRoot());
  madeLayers() = layers;

  eng::GameObject* interstitial = eng::createObject("AdsManager", layers);
  std::vector<eng::Ref<IAdService>> services;
#ifdef PELLWAY_HOUSE_ADS
  services.push_back(interstitial->addComponentConfigured<HouseAdService>([&](HouseAdService& s) {
    s.presenter = presenter;
    s.loadSeconds = kLoadSeconds;
  }));
#endif
  interstitial->addComponentConfigured<AdsManager>([&](AdsManager& m) {
    m.services = std::move(services);
    m.showRate = kShowRate;
  });

  eng::GameObject* rewarded = eng::createObject("Rewards", layers);
  std::vector<eng::Ref<RewardsProvider>> providers;
#ifdef PELLWAY_HOUSE_ADS
  providers.push_back(rewarded->addComponentConfigured<HouseRewardsProvider>([&](HouseRewardsProvider& p) {
    p.presenter = presenter;
    p.placements = {{"hint", kHintPlacementId}};
    p.defaultPlacement = "hint";
    p.loadSeconds = kLoadSeconds;
    p.retrySeconds = kRetrySeconds;
  }));
#endif
  rewarded->addComponentConfigured<Rewards>([&](Rewards& r) { r.providers = std::move(providers); });
  layers->addComponent<AdConsent>();

  if (HintsTrackerLegacy::instance == nullptr)
    eng::createObject("HintsTrackerLegacy")->addComponent<HintsTrackerLegacy>();
}
