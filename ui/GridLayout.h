// Lays the active children of a UI object out in rows of equal cells hanging from its top edge,
// centred across, first child top left (top right when rightToLeft), and sizes the object to the block so a ScrollView knows
// how far it reaches. The level grid and the pack list take their layout from it.
#pragma once
#include "engine/Math.h"
#include "engine/Object.h"

class GridLayout : public eng::Cloneable<GridLayout> {
 public:
  int columns = 5;
  eng::Vec2 cellSize{180, 200};  // canvas units
  eng::Vec2 spacing{24, 24};     // canvas units between cells
  bool rightToLeft = false;      // rows fill from the right, for right-to-left readers

  // Places every active child now (also done each frame before drawing).
  void Apply();

 protected:
  void start() override;
  void lateUpdate() override;
};
