// "level_packs": the day's puzzle first (its card with today's stars and the run of days solved),
// then the six packs in order, each a card named by its pack with the pack's title, its progress
// under it (levels won of the pack's levels, stars earned) and its star summary (as many stars as
// its worst level). Every pack is open.
#include <string>

#include "ui/making/DailyCard.h"
#include "app/scenes/FriendLevels.h"
#include "ui/making/GeneratedPlay.h"
#include "app/scenes/MenuKit.h"
#include "app/scenes/Scenes.h"
#include "core/StarCalculator.h"
#include "core/model/Constants.h"
#include "core/model/LevelManager.h"
#include "core/model/DailyStreak.h"
#include "core/model/LevelChoice.h"
#include "core/model/PackProgress.h"
#include "core/model/ProgressKeys.h"
#include "core/model/Today.h"
#include "core/rules/Calendar.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "ui/DifficultySelect.h"
#include "ui/GridLayout.h"
#include "core/model/StoredRanges.h"

namespace {
// Seven cards fit a phone's height under the header.
constexpr eng::Vec2 kCardSize{920, 184};
constexpr float kCardGap = 20;
constexpr float kHeaderHeight = 270;
constexpr float kStarSize = 84;
// The title sits in the card's upper part, the progress line under it.
constexpr float kTitleY = 30, kProgressY = -50;
constexpr float kProgressFont = 44, kProgressStar = 46;

// The labels are placed across the whole card, so its face stretches to the card's shape instead
// of keeping the picture's, which is less flat than a card sized for seven to a screen.
eng::GameObject* fillCard(eng::GameObject* card) {
  if (auto* image = card->getComponent<eng::UiImage>()) image->preserveAspect = false;
  return card;
}
}  // namespace

void buildLevelPacksScene() {
  KeyPressHandler* handler = menu::makeBackKeyHandler();
  auto* screen = menu::makeScreen("LevelPacks");
  auto* select = screen->addComponent<DifficultySelect>();

  // The list hangs below the title bar, centred across.
  auto* list = menu::makeRect(screen, "Packs", menu::kTop, {0, -kHeaderHeight - 40, 0}, {kCardSize.x, 0});
  if (auto* r = list->getComponent<eng::UiRect>()) r->pivot = {0.5f, 1.0f};
  list->addComponentConfigured<GridLayout>([](GridLayout& g) {
    g.columns = 1;
    g.cellSize = kCardSize;
    g.spacing = {0, kCardGap};
  });

  {
    auto* card =
        fillCard(menu::makeButton(list, "Daily", menu::sprite("pack_card"), menu::kTop, {}, kCardSize, nullptr));
    const bool rtl = menu::rightToLeft();
    const eng::TextAlign reading = rtl ? eng::TextAlign::Right : eng::TextAlign::Left;
    menu::makeLabel(card, "Title", "pack_daily", menu::mirroredAnchor(menu::kLeft),
                    {menu::mirroredX(70 + 260), kTitleY, 0}, {520, 100},
                    {.fontSize = 64, .color = menu::kCream, .align = reading});
    const long long today = todayOnGameClock();
    const DailyStreak streak{eng::Prefs::getIntIn(progress::kDailyLastSolvedKey, -1, -1, stored::kLastDay),
                             eng::Prefs::getIntIn(progress::kDailyStreakKey, 0, 0, stored::kMostCount)};
    menu::makeLabel(card, "StreakCaption", "daily_streak", menu::mirroredAnchor(menu::kLeft),
                    {menu::mirroredX(70 + 130), kProgressY, 0}, {260, 70},
                    {.fontSize = kProgressFont, .color = menu::kMutedCream, .align = reading});
    auto* count = menu::makeNumberLabel(card, "Streak", menu::mirroredAnchor(menu::kLeft),
                                        {menu::mirroredX(350), kProgressY, 0}, {120, 70}, kProgressFont)
                      ->getComponent<eng::UiText>();
    count->align = reading;
    count->color = menu::kMutedCream;
    count->setText(std::to_string(streak.shownOn(today)));
    eng::GameObject* stars[3] = {};
    menu::makeStarRow(card, "Stars", menu::mirroredAnchor(menu::kRight), {menu::mirroredX(-180), -4, 0}, kStarSize, 10,
                      stars);
    const int todayStars = LevelChoice::daily(today).storedStars();
    for (int i = 0; i < 3; ++i)
      if (i < todayStars)
        if (auto* image = stars[i]->getComponent<eng::UiImage>()) image->sprite = menu::sprite("star");
    eng::GameObject* ring =
        menu::makeImage(card, "Making", eng::Resources::loadSprite("Sprites/fx_ring"),
                        menu::mirroredAnchor(menu::kRight), {menu::mirroredX(-180), -4, 0}, {150, 150});
    ring->setActive(false);
    DailyCard* daily = card->addComponentConfigured<DailyCard>([&](DailyCard& d) { d.spinner = ring; });
    menu::onClick(card, [daily] { daily->Pressed(); });
  }

  for (const std::string& pack : Constants::Difficulty) {
    auto* card = fillCard(menu::makeButton(list, pack, menu::sprite("pack_card"), menu::kTop, {}, kCardSize,
                                           [select, pack] { select->SetDifficulty(pack); }));
    // The title starts at the reading side, the stars close the row on the other.
    const bool rtl = menu::rightToLeft();
    const eng::TextAlign reading = rtl ? eng::TextAlign::Right : eng::TextAlign::Left;
    menu::makeLabel(card, "Title", "pack_" + pack, menu::mirroredAnchor(menu::kLeft),
                    {menu::mirroredX(70 + 260), kTitleY, 0}, {520, 100},
                    {.fontSize = 64, .color = menu::kCream, .align = reading});
    const int levels = LevelManager::Instance ? LevelManager::Instance->LevelsOf(pack) : 0;
    const PackProgress progress = readPackProgress(pack, levels);
    auto progressLabel = [&](const std::string& name, const std::string& text, float x, float width) {
      auto* o = menu::makeNumberLabel(card, name, menu::mirroredAnchor(menu::kLeft),
                                      {menu::mirroredX(x + width / 2), kProgressY, 0}, {width, 70}, kProgressFont);
      auto* t = o->getComponent<eng::UiText>();
      t->align = reading;
      t->color = menu::kMutedCream;
      t->setText(text);
    };
    progressLabel("Won", std::to_string(progress.won) + "/" + std::to_string(progress.levels), 70, 190);
    menu::makeImage(card, "StarsEarnedIcon", menu::sprite("star"), menu::mirroredAnchor(menu::kLeft),
                    {menu::mirroredX(290), kProgressY + 2, 0}, {kProgressStar, kProgressStar});
    progressLabel("StarsEarned", std::to_string(progress.stars) + "/" + std::to_string(3 * progress.levels), 325, 220);
    eng::GameObject* stars[3] = {};
    menu::makeStarRow(card, "Stars", menu::mirroredAnchor(menu::kRight), {menu::mirroredX(-180), -4, 0}, kStarSize, 10,
                      stars);
    card->addComponentConfigured<StarCalculator>([&](StarCalculator& s) {
      s.LevelsCount = LevelManager::Instance ? LevelManager::Instance->LevelsOf(pack) : 0;
      s.star1 = stars[0];
      s.star2 = stars[1];
      s.star3 = stars[2];
      s.starSprite = menu::sprite("star");
      s.difficulty = pack;
    });
  }

  // Friends' levels after the packs, newest first; each card opens its level again.
  int friendCard = 0;
  for (const FriendLevelCard& f : friendLevelCards()) {
    auto* card = fillCard(menu::makeButton(list, "Friend" + std::to_string(++friendCard), menu::sprite("pack_card"),
                                           menu::kTop, {}, kCardSize, nullptr));
    const bool rtl = menu::rightToLeft();
    const eng::TextAlign reading = rtl ? eng::TextAlign::Right : eng::TextAlign::Left;
    menu::makeLabel(card, "Title", "pack_friend", menu::mirroredAnchor(menu::kLeft),
                    {menu::mirroredX(70 + 260), kTitleY, 0}, {520, 100},
                    {.fontSize = 64, .color = menu::kCream, .align = reading});
    auto* side = menu::makeNumberLabel(card, "Side", menu::mirroredAnchor(menu::kLeft),
                                       {menu::mirroredX(70 + 95), kProgressY, 0}, {190, 70}, kProgressFont)
                     ->getComponent<eng::UiText>();
    side->align = reading;
    side->color = menu::kMutedCream;
    side->setText(std::to_string(f.side) + "\u00D7" + std::to_string(f.side));
    eng::GameObject* stars[3] = {};
    menu::makeStarRow(card, "Stars", menu::mirroredAnchor(menu::kRight), {menu::mirroredX(-180), -4, 0}, kStarSize, 10,
                      stars);
    for (int i = 0; i < 3; ++i)
      if (i < f.stars)
        if (auto* image = stars[i]->getComponent<eng::UiImage>()) image->sprite = menu::sprite("star");
    const std::string code = f.code;
    menu::onClick(card, [code] {
      if (holdFriendLevel(code).empty()) playHeld();
    });
  }

  menu::makeHeader(screen, kHeaderHeight);
  menu::makeLabel(screen, "Heading", "choose_pack", menu::kTop, {0, -130, 0}, {640, 120},
                  {.fontSize = 76, .color = menu::kCream});
  menu::makeBackButton(screen, handler, "main_menu");
}
