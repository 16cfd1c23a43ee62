// "level_select": the level grid of the chosen pack under a title bar with the pack's name.
// Buttons are copies of one template (number, three stars, the face that turns into a lock),
// laid out five across and scrolled (drag or wheel) when the pack is taller than the screen. The
// next level to play is ringed and scrolled into view; a locked one answers a tap.
#include <string>

#include "app/scenes/LevelSelectFeedback.h"
#include "core/model/LevelChoice.h"
#include "app/scenes/MenuKit.h"
#include "ui/making/MoreLevels.h"
#include "app/scenes/Scenes.h"
#include "audio/ButtonSoundExtenstion.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "ui/GridLayout.h"
#include "ui/LevelSelectGenerator.h"
#include "ui/LevelSelectObject.h"
#include "ui/ScrollView.h"

namespace {
constexpr int kColumns = 5;
constexpr eng::Vec2 kCell{176, 232};
constexpr eng::Vec2 kCellGap{24, 26};
// Room between the title bar and the first row.
constexpr float kGridTop = 36;
constexpr float kHeaderHeight = 330;
constexpr float kStarSize = 50;
// A locked level's number sits this far above the face's lower edge, below the lock.
constexpr float kLockedNumberRise = 40;
constexpr float kLockedNumberFont = 36;

// Root (named by the generator with the level number, and the button, so a script clicks "12")
// > "Level" (LevelSelectObject) > "Face" first, then the number and the star row.
eng::GameObject* makeLevelTemplate() {
  auto* root = menu::makeTemplate("LevelButton");
  root->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) { r.size = kCell; });
  root->addComponent<eng::UiButton>();
  root->addComponent<ButtonSoundExtenstion>();
  auto* level = eng::createObject("Level", root);
  level->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) { r.stretch = true; });
  // The face is a square at the top of the cell; the stars sit on its lower edge.
  menu::makeImage(level, "Face", menu::sprite("level_open"), menu::kTop, {0, -kCell.x / 2, 0}, {kCell.x, kCell.x},
                  true);
  menu::makeNumberLabel(level, "Number", menu::kTop, {0, -kCell.x / 2 + 2, 0}, {kCell.x - 30, 90}, 70);
  // A locked level's number, small under the lock that fills the face's upper part.
  auto* lockedNumber = menu::makeNumberLabel(level, "LockedNumber", menu::kTop, {0, -kCell.x + kLockedNumberRise, 0},
                                             {kCell.x - 60, 44}, kLockedNumberFont)
                           ->getComponent<eng::UiText>();
  lockedNumber->color = menu::kMutedCream;
  lockedNumber->gameObject().setActive(false);
  eng::GameObject* stars[3] = {};
  menu::makeStarRow(level, "Stars", menu::kBottom, {0, kStarSize / 2 + 2, 0}, kStarSize, 4, stars);
  level->addComponentConfigured<LevelSelectObject>([](LevelSelectObject& l) {
    l.starSprite = menu::sprite("star");
    l.lockedSprite = menu::sprite("level_locked");
  });
  addLockedFeedback(root);
  root->setActive(false);
  return root;
}
}  // namespace

void buildLevelSelectScene() {
  KeyPressHandler* handler = menu::makeBackKeyHandler();
  auto* screen = menu::makeScreen("LevelSelect");

  // The list's viewport runs from under the title bar to the bottom edge.
  auto* viewport = eng::createObject("Viewport", screen);
  viewport->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) {
    r.anchor = {0.5f, 1.0f};
    r.pivot = {0.5f, 1.0f};
    r.size = {kColumns * kCell.x + (kColumns - 1) * kCellGap.x + 60, 8000};
  });
  viewport->setLocalPosition({0, -kHeaderHeight, 0});
  auto* grid = eng::createObject("Levels", viewport);
  grid->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) {
    r.anchor = {0.5f, 1.0f};
    r.pivot = {0.5f, 1.0f};
  });
  grid->addComponentConfigured<GridLayout>([](GridLayout& g) {
    g.columns = kColumns;
    g.cellSize = kCell;
    g.spacing = kCellGap;
    g.rightToLeft = menu::rightToLeft();
  });
  grid->addComponentConfigured<LevelSelectGenerator>(
      [](LevelSelectGenerator& g) { g.levelTemplate = makeLevelTemplate(); });
  viewport->addComponentConfigured<ScrollView>([&](ScrollView& s) {
    s.content = grid;
    s.topInset = kGridTop;
  });
  addNextLevelMark(viewport, grid);

  // The cell after the last level, once that is won: the pack goes on with levels made here.
  const std::string selected = LevelChoice::selectedPack();
  auto* more =
      menu::makeButton(viewport, "MoreLevels", menu::sprite("level_open"), menu::kTop, {}, {kCell.x, kCell.x}, nullptr);
  more->getComponent<eng::UiImage>()->preserveAspect = false;
  menu::makeLabel(more, "Label", "more_levels", menu::kCentre, {0, 4, 0}, {kCell.x - 24, kCell.x - 40},
                  {.fontSize = 34, .color = menu::kWhite, .wrap = true});
  eng::GameObject* ring = menu::makeImage(more, "Making", eng::Resources::loadSprite("Sprites/fx_ring"), menu::kCentre,
                                          {}, {kCell.x, kCell.x});
  ring->setActive(false);
  MoreLevels* endless = more->addComponentConfigured<MoreLevels>([&](MoreLevels& m) {
    m.spinner = ring;
    m.grid = grid;
    m.pack = selected;
  });
  menu::onClick(more, [endless, selected] { endless->Pressed(selected); });

  menu::makeHeader(screen, kHeaderHeight);
  const std::string pack = LevelChoice::selectedPack();
  menu::makeLabel(screen, "Heading", "pack_" + pack, menu::kTop, {0, -120, 0}, {640, 120},
                  {.fontSize = 80, .color = menu::kCream});
  menu::makeLabel(screen, "Subheading", "select_level", menu::kTop, {0, -230, 0}, {700, 70},
                  {.fontSize = 46, .color = menu::kMutedCream});
  menu::makeBackButton(screen, handler, "level_packs");
}
