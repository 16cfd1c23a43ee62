/*
 * Builds the bare frame of a pop-up: a root canvas that outlives scene changes, and under it a
 * full-screen dim holding a centred card. The caller makes the overlay, passes it as the shell's
 * parent and fills the card it gets back; the shell is returned active.
 */
#include "app/scenes/PopUpKit.h"

#include "app/scenes/MenuKit.h"
#include "engine/Ui.h"

namespace popup {

namespace {
constexpr eng::Color kDim = eng::Color::hex(0x0B131B, 0.72f);
constexpr eng::Color kCardColor = eng::Color::hex(0x2C4257);
constexpr eng::Color kCardEdge = eng::Color::hex(0x182634);
}  // namespace

eng::GameObject* makeOverlay(const std::string& name) {
  auto* root = eng::createObject(name);
  root->dontDestroyOnLoad();
  root->addComponentConfigured<eng::Canvas>([](eng::Canvas& c) { c.sortingOrder = kCanvasOrder; });
  root->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) { r.stretch = true; });
  return root;
}

eng::GameObject* makeShell(eng::GameObject* parent, const std::string& name, eng::Vec2 cardSize, eng::GameObject*& card) {
  auto* shell = eng::createObject(name, parent);
  shell->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) { r.stretch = true; });
  shell->addComponentConfigured<eng::UiImage>([](eng::UiImage& i) {
    i.color = kDim;
    i.raycastTarget = true;
  });
  // Made before the card so that it lies behind it. For an 800 x 600 card it is 812 x 612 and 8
  // lower, showing 6 units at the sides and 14 below, none on top.
  auto* edge = menu::makeRect(shell, "CardEdge", menu::kCentre, {0, -8, 0}, {cardSize.x + 12, cardSize.y + 12});
  edge->addComponentConfigured<eng::UiImage>([](eng::UiImage& i) { i.color = kCardEdge; });
  card = menu::makeRect(shell, "Panel", menu::kCentre, {0, 0, 0}, cardSize);
  card->addComponentConfigured<eng::UiImage>([](eng::UiImage& i) { i.color = kCardColor; });
  return shell;
}

}  // namespace popup
