// The menu focus: which button a key reaches, how arrows move between buttons, and the ring.
#include "engine/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/World.h"
#include "engine/WorldState.h"

namespace eng {

namespace {

World::State* state() { return World::exists() ? &World::current().state() : nullptr; }

struct Centre {
  float x = 0, y = 0;
};
Centre centreOf(const UiButton& b) {
  const auto* rect = b.gameObject().getComponent<UiRect>();
  if (!rect) return {};
  const plat::RectF r = rect->screenRect();
  return {r.x + r.w / 2, r.y + r.h / 2};
}

bool has(const std::vector<plat::Key>& keys, plat::Key k) {
  return std::find(keys.begin(), keys.end(), k) != keys.end();
}

// Rows within a third of a button's height of each other read as one row.
bool readsBefore(UiButton* a, UiButton* b) {
  const Centre ca = centreOf(*a), cb = centreOf(*b);
  const auto* ra = a->gameObject().getComponent<UiRect>();
  const float rowTolerance = ra ? ra->screenRect().h / 3 : 1;
  if (std::fabs(ca.y - cb.y) > rowTolerance) return ca.y > cb.y;
  return ca.x < cb.x;
}

// The nearest reachable button in a direction: along the direction counts once, across it
// twice, so the neighbour in the same row or column wins over a nearer diagonal one.
UiButton* neighbour(UiButton* from, float dx, float dy, const std::vector<UiButton*>& candidates) {
  const Centre c = centreOf(*from);
  UiButton* best = nullptr;
  float bestScore = std::numeric_limits<float>::infinity();
  for (UiButton* b : candidates) {
    if (b == from) continue;
    const Centre o = centreOf(*b);
    const float along = (o.x - c.x) * dx + (o.y - c.y) * dy;
    const float across = std::fabs((o.x - c.x) * dy - (o.y - c.y) * dx);
    if (along <= 1) continue;
    const float score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  return best;
}

}  // namespace

bool UiFocus::isReachable(const UiButton& b) {
  World::State* s = state();
  if (!s || !b.isActiveAndEnabled() || !b.isInteractable()) return false;
  if (!b.gameObject().getComponent<UiRect>()) return false;
  const Centre c = centreOf(b);
  if (c.x < 0 || c.y < 0 || c.x > static_cast<float>(s->screenWidth()) || c.y > static_cast<float>(s->screenHeight()))
    return false;
  return s->buttonAt(c.x, c.y) == &b;
}

std::vector<UiButton*> UiFocus::reachable() {
  std::vector<UiButton*> out;
  World::State* s = state();
  if (!s) return out;
  for (UiButton* b : s->buttons)
    if (isReachable(*b)) out.push_back(b);
  std::stable_sort(out.begin(), out.end(), readsBefore);
  return out;
}

UiButton* UiFocus::focused() {
  World::State* s = state();
  return s && s->focusShown ? s->focusedButton.get() : nullptr;
}

bool UiFocus::shown() {
  World::State* s = state();
  return s && s->focusShown;
}

void UiFocus::focus(UiButton* b) {
  if (World::State* s = state()) {
    s->focusedButton = b;
    s->focusShown = b != nullptr;
  }
}

void UiFocus::prefer(UiButton* b) {
  if (World::State* s = state()) {
    s->preferredButton = b;
    s->preferredPending = b != nullptr;
  }
}

void UiFocus::claimKeys() {
  if (World::State* s = state()) s->keysClaimedFrame = s->frameCount + 1;
}

bool UiFocus::keysClaimed() {
  World::State* s = state();
  return s && s->keysClaimedFrame >= s->frameCount && s->keysClaimedFrame > 0;
}

void World::State::settleFocus() {
  UiButton* preferred = preferredButton.get();
  // A screen that names its first button once it has laid itself out wins over wherever the
  // focus landed while the screen was still coming in.
  if (preferredPending && preferred && UiFocus::isReachable(*preferred)) {
    preferredPending = false;
    focusedButton = preferred;
    return;
  }
  UiButton* current = focusedButton.get();
  if (current && UiFocus::isReachable(*current)) return;
  if (preferred && UiFocus::isReachable(*preferred)) {
    focusedButton = preferred;
    return;
  }
  const std::vector<UiButton*> all = UiFocus::reachable();
  focusedButton = all.empty() ? nullptr : all.front();
}

void World::State::handleFocusKeys() {
  using plat::Key;
  const auto& down = input.keysDown;
  if (input.pressed[0] || !input.touches.empty()) focusShown = false;
  if (UiFocus::keysClaimed()) return;
  const bool arrow = has(down, Key::Up) || has(down, Key::Down) || has(down, Key::Left) || has(down, Key::Right);
  const bool tab = has(down, Key::Tab);
  // Alt+Enter belongs to the window (full screen), not to the focused button.
  const bool enter = has(down, Key::Enter) && !(input.keyModifiers & plat::kModAlt);
  if (!focusShown) {
    if (!arrow && !tab && !enter) return;
    // The first key only shows where the focus is; it neither moves nor presses.
    focusShown = true;
    focusedButton = nullptr;
    settleFocus();
    return;
  }
  settleFocus();
  UiButton* current = focusedButton.get();
  if (!current) return;
  if (enter) {
    current->click();
    return;
  }
  if (tab) {
    const std::vector<UiButton*> all = UiFocus::reachable();
    auto it = std::find(all.begin(), all.end(), current);
    if (all.empty() || it == all.end()) return;
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(all.size());
    const std::ptrdiff_t step = (input.keyModifiers & plat::kModShift) ? n - 1 : 1;
    focusedButton = all[static_cast<std::size_t>(((it - all.begin()) + step) % n)];
    return;
  }
  if (!arrow) return;
  const float dx = has(down, Key::Right) ? 1.0f : has(down, Key::Left) ? -1.0f : 0.0f;
  const float dy = dx != 0 ? 0.0f : has(down, Key::Up) ? 1.0f : -1.0f;
  if (UiButton* next = neighbour(current, dx, dy, UiFocus::reachable())) focusedButton = next;
}

void World::State::drawFocus() {
  if (!focusShown || UiFocus::keysClaimed()) return;
  if (UiButton* b = focusedButton.get(); !b || !UiFocus::isReachable(*b)) settleFocus();
  UiButton* b = focusedButton.get();
  if (!b) return;
  const plat::RectF r = b->gameObject().getComponent<UiRect>()->screenRect();
  // A gold frame just outside the button with a thin dark edge on both sides, so it reads on the
  // light panels and the dark backgrounds alike.
  const float unit = Canvas::scaleFactor();
  const float gap = 4 * unit, t = std::max(2.0f, 8 * unit), edge = std::max(1.0f, 2 * unit);
  const plat::RectF o{r.x - gap - t, r.y - gap - t, r.w + 2 * (gap + t), r.h + 2 * (gap + t)};
  auto frame = [&](const plat::RectF& f, float thick, const Color& c) {
    drawQuad(0, {f.x, f.y, f.w, thick}, 0, c);
    drawQuad(0, {f.x, f.y + f.h - thick, f.w, thick}, 0, c);
    drawQuad(0, {f.x, f.y + thick, thick, f.h - 2 * thick}, 0, c);
    drawQuad(0, {f.x + f.w - thick, f.y + thick, thick, f.h - 2 * thick}, 0, c);
  };
  frame({o.x - edge, o.y - edge, o.w + 2 * edge, o.h + 2 * edge}, t + 2 * edge, Color{0.07f, 0.11f, 0.16f, 0.9f});
  frame(o, t, Color::hex(0xF9C74F));
}

}  // namespace eng
