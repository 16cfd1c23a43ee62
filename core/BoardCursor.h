// Keyboard and gamepad play on the board: a cursor cell that the arrows (or WASD) move, Space or
// Enter picks up the movable tile under it, and the next arrow slides that tile, through the same
// slide the pointer's drag makes. Letter keys stand for the board's buttons (Z undo, R restart...)
// and press them only while a player could press them. The board holds the keys only while its
// own buttons are on top (no pause menu, win screen or pop-up over it); then the menu focus
// has them again.
#pragma once
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Ui.h"
#include "platform/Types.h"

class GameManager;

class BoardCursor : public eng::Cloneable<BoardCursor> {
 public:
  // Scene data.
  GameManager* game = nullptr;
  eng::GameObject* marker = nullptr;  // the cursor's picture, a child of the tiles' holder
  eng::Ref<eng::UiButton> anchor;     // a board button: while it can be pressed, the board has the keys
  std::vector<std::pair<plat::Key, eng::Ref<eng::UiButton>>> shortcuts;
  eng::Color idleColor = eng::Color::hex(0xF9C74F);
  eng::Color holdingColor = eng::Color::hex(0xFFFFFF);
  float holdingScale = 1.08f;

  // The cursor's cell, and whether a tile is picked up there.
  int cellX() const { return x_; }
  int cellY() const { return y_; }
  bool holding() const { return holding_; }
  bool shown() const { return shown_; }

 protected:
  void update() override;

 private:
  bool inControl() const;
  void placeOnFirstMovable();
  void showMarker();
  int x_ = -1, y_ = -1;
  bool holding_ = false;
  bool shown_ = false;
};
