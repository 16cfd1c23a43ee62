// The run-long pop-ups' common frame (privacy, rating, sharing): a canvas over every scene and
// its pop-ups but under the fades and the scene slide, a dimmed layer that takes every press
// while shown, and a card on it. Canvas units as in MenuKit.
#pragma once
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"

namespace popup {

// Over the scenes' own canvases, under the one-time fade (900) and the scene slide (1000), so a
// slide passes over a pop-up like over any other screen.
inline constexpr int kCanvasOrder = 800;

// A surviving root object with that canvas, stretched over the screen.
eng::GameObject* makeOverlay(const std::string& name);
// A full-screen dimmed layer under parent and the card centred on it; returns the layer.
eng::GameObject* makeShell(eng::GameObject* parent, const std::string& name, eng::Vec2 cardSize, eng::GameObject*& card);

}  // namespace popup
