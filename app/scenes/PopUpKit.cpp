#include "app/scenes/PopUpKit.h"

#include "app/scenes/MenuKit.h"
#include "engine/Resources.h"
#include "engine/Ui.h"

namespace popup {

namespace {
constexpr eng::Color kDim = eng::Color::hex(0x0B131B, 0.72f);
constexpr const char* kCardSprite = "Sprites/board_backdrop";
}  // namespace

eng::GameObject* makeOverlay(const std::string& name) {
  auto* root = eng::createObject(name);
  root->dontDestroyOnLoad();
  root->addComponentConfigured<eng::Canvas>([](eng::Canvas& c) { c.sortingOrder = kCanvasOrder; });
  root->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) { r.stretch = true; });
  return root;
}

eng::GameObject* makeShell(eng::GameObject* parent, const std::string& name, eng::Vec2 cardSize,
                           eng::GameObject*& card) {
  auto* shell = eng::createObject(name, parent);
  shell->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) {
    r.stretch = true;
    r.bleed = true;
  });
  shell->addComponentConfigured<eng::UiImage>([](eng::UiImage& i) {
    i.color = kDim;
    i.raycastTarget = true;
  });
  // The same rounded, shaded face as the game's own pop-ups (pause, win, the hint offer), stretched
  // over the card; a flat rectangle here read as another program's window.
  card = menu::makeImage(shell, "Panel", eng::Resources::loadSprite(kCardSprite), menu::kCentre, {0, 0, 0}, cardSize,
                         true);
  card->getComponent<eng::UiImage>()->preserveAspect = false;
  return shell;
}

}  // namespace popup
