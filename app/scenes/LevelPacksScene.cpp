// "level_packs": the six packs in order, each a card named by its pack with the pack's title and
// its star summary (as many stars as its worst level). Every pack is open.
#include <string>

#include "app/scenes/MenuKit.h"
#include "app/scenes/Scenes.h"
#include "core/StarCalculator.h"
#include "core/model/Constants.h"
#include "core/model/LevelManager.h"
#include "ui/DifficultySelect.h"
#include "ui/GridLayout.h"

namespace {
constexpr eng::Vec2 kCardSize{920, 206};
constexpr float kCardGap = 26;
constexpr float kHeaderHeight = 270;
constexpr float kStarSize = 84;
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

  for (const std::string& pack : Constants::Difficulty) {
    auto* card = menu::makeButton(list, pack, menu::sprite("pack_card"), menu::kTop, {}, kCardSize,
                                  [select, pack] { select->SetDifficulty(pack); });
    // The title starts at the reading side, the stars close the row on the other.
    const bool rtl = menu::rightToLeft();
    menu::makeLabel(card, "Title", "pack_" + pack, menu::mirroredAnchor(menu::kLeft), {menu::mirroredX(70 + 260), 0, 0},
                    {520, 110},
                    {.fontSize = 68, .color = menu::kCream, .align = rtl ? eng::TextAlign::Right : eng::TextAlign::Left});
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

  menu::makeHeader(screen, kHeaderHeight);
  menu::makeLabel(screen, "Heading", "choose_pack", menu::kTop, {0, -130, 0}, {640, 120},
                  {.fontSize = 76, .color = menu::kCream});
  menu::makeBackButton(screen, handler, "main_menu");
}
