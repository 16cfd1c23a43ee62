/*
 * Turns key presses into cursor moves, tile pick-ups and slides on the game's board. Each update
 * first asks inControl, then handles the pointer, the shortcuts, one direction and Space or Enter
 * in that order, and ends by bringing the marker in line with the cell, holding_ and shown_. A
 * shortcut ends the update early, and losing control drops the held tile.
 */
#include "core/BoardCursor.h"

#include <algorithm>

#include "core/GameManager.h"
#include "engine/Input.h"
#include "engine/Sprite.h"
#include "engine/UiFocus.h"

namespace {

using plat::Key;

struct Direction {
  Key arrow, letter;
  int dx, dy;
};
constexpr Direction kDirections[] = {
    {Key::Up, Key::W, 0, 1}, {Key::Down, Key::S, 0, -1}, {Key::Left, Key::A, -1, 0}, {Key::Right, Key::D, 1, 0}};

}  // namespace

bool BoardCursor::inControl() const {
  if (!game || !game->hasLevel || game->levelEndAnim) return false;
  eng::UiButton* a = anchor.get();
  return a && eng::UiFocus::isReachable(*a);
}

// An earlier cell still inside the grid is kept. The initial -1, or a column 5 left over on a grid
// of size 5, fails the range test and starts a new search.
void BoardCursor::placeOnFirstMovable() {
  const int n = game->GridSize;
  if (x_ >= 0 && y_ >= 0 && x_ < n && y_ < n) return;
  // Reading order from the top row, where the eye starts; the board's centre when nothing moves.
  for (int y = n - 1; y >= 0; --y)
    for (int x = 0; x < n; ++x)
      if (game->MovableTileAt(x, y)) {
        x_ = x;
        y_ = y;
        return;
      }
  x_ = y_ = n / 2;
}

void BoardCursor::showMarker() {
  if (!marker) return;
  const bool visible = shown_ && inControl();
  if (marker->activeSelf() != visible) marker->setActive(visible);
  if (!visible) return;
  marker->setLocalPosition({static_cast<float>(x_), static_cast<float>(y_), 0});
  const float s = holding_ ? holdingScale : 1.0f;
  marker->setLocalScale({s, s, 1});
  if (auto* r = marker->getComponent<eng::SpriteRenderer>()) r->color = holding_ ? holdingColor : idleColor;
}

void BoardCursor::update() {
  if (!inControl()) {
    holding_ = false;
    showMarker();
    return;
  }
  eng::UiFocus::claimKeys();
  if (eng::Input::getMouseButtonDown(0)) {
    // The pointer took over: the cursor steps aside until a key is used again.
    shown_ = false;
    holding_ = false;
  }
  for (auto& [key, button] : shortcuts) {
    eng::UiButton* b = button.get();
    if (b && eng::Input::getKeyDown(key) && eng::UiFocus::isReachable(*b)) {
      // Let go before the click, since the button may change the board under the cursor.
      holding_ = false;
      b->click();
      showMarker();
      return;
    }
  }
  const int n = game->GridSize;
  for (const Direction& d : kDirections) {
    if (!eng::Input::getKeyDown(d.arrow) && !eng::Input::getKeyDown(d.letter)) continue;
    if (!shown_) {
      // The first key shows where the cursor is rather than moving it unseen.
      shown_ = true;
      placeOnFirstMovable();
    } else if (holding_) {
      // The cursor follows the tile only when the slide happened; a refused one keeps the tile
      // held, so another direction can be tried.
      if (game->KeyboardSlide(x_, y_, d.dx, d.dy)) {
        x_ += d.dx;
        y_ += d.dy;
        holding_ = false;
      }
    } else {
      x_ = std::clamp(x_ + d.dx, 0, n - 1);
      y_ = std::clamp(y_ + d.dy, 0, n - 1);
    }
    // One step per frame: with two directions pressed together, the earlier row of kDirections
    // wins.
    break;
  }
  if (eng::Input::getKeyDown(Key::Space) || eng::Input::getKeyDown(Key::Enter)) {
    if (!shown_) {
      shown_ = true;
      placeOnFirstMovable();
    } else if (holding_) {
      holding_ = false;
    } else {
      holding_ = game->MovableTileAt(x_, y_) != nullptr;
    }
  }
  showMarker();
}
