// The run-long pop-ups' common frame (privacy, rating, sharing): a canvas over every scene and
// its pop-ups but under the fades and the scene slide, a dimmed layer that takes every press
// while shown, and a card on it. Canvas units as in MenuKit.
#pragma once
#include <functional>
#include <string>

#include "app/scenes/MenuKit.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ui.h"

namespace popup {

// Over the scenes' own canvases, under the one-time fade (900) and the scene slide (1000), so a
// slide passes over a pop-up like over any other screen.
inline constexpr int kCanvasOrder = 800;

// A surviving root object with that canvas, stretched over the screen.
eng::GameObject* makeOverlay(const std::string& name);
// A full-screen dimmed layer under parent and the card centred on it; returns the layer.
eng::GameObject* makeShell(eng::GameObject* parent, const std::string& name, eng::Vec2 cardSize,
                           eng::GameObject*& card);

// A label whose text comes from a pop-up's own string table: Translated is that table's label
// component (it has a `key`). Long texts shrink to fit rather than spill off the card.
template <class Translated>
eng::GameObject* translatedLabel(eng::GameObject* parent, const std::string& name, const std::string& key,
                                 eng::Vec3 position, eng::Vec2 size, float fontSize, eng::Color color, bool wrap) {
  auto* o = menu::makeRect(parent, name, menu::kCentre, position, size);
  o->addComponentConfigured<eng::UiText>([&](eng::UiText& t) {
    t.fontSize = fontSize;
    t.color = color;
    t.wrap = wrap;
    t.shrinkToFit = true;
  });
  o->addComponentConfigured<Translated>([&](Translated& t) { t.key = key; });
  return o;
}

// A pill button with face sprite and a translated one-line caption.
template <class Translated>
eng::GameObject* translatedButton(eng::GameObject* parent, const std::string& name, const char* face,
                                  const std::string& key, eng::Vec3 position, eng::Vec2 size, float fontSize,
                                  std::function<void()> onClick) {
  auto* b = menu::makeButton(parent, name, menu::sprite(face), menu::kCentre, position, size, std::move(onClick));
  translatedLabel<Translated>(b, "Label", key, {0, 6, 0}, {size.x - 90, size.y - 40}, fontSize, menu::kWhite, false);
  return b;
}

}  // namespace popup
