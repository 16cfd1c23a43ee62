// One board piece: the flags every rule of the puzzle reads, on each placed tile and each template.
// Placed tiles find their catalogue id from their name, so a copy always knows what it was made from.
#pragma once
#include "core/model/Grid2D.h"
#include "core/rules/PathRules.h"
#include "engine/Math.h"
#include "engine/Object.h"

class Board;

class Tile : public eng::Cloneable<Tile> {
 public:
  // Catalogue index of this tile's template; -1 while unresolved. Set by Initialize.
  int ID = -1;
  bool movable = true;
  bool isStart = false;
  bool isFinish = false;
  bool top = false;
  bool left = false;
  bool right = false;
  bool bottom = false;
  bool isAccelero = false;

  // -1: the id comes from this object's name through the catalogue; otherwise index is the id.
  void Initialize(int index);

  // Places a copy of catalogue entry newTileID into cell (index1, index2): destroys what stood there,
  // parents the copy to transformParent at world position new_Pos (no turn), resolves its id and
  // writes that id onto the board's cell.
  static void SpawnTile(Board& board, Grid2D<eng::GameObject*>& levelGrid, int index1, int index2, int newTileID,
                        eng::Vec3 new_Pos, eng::GameObject* transformParent);

  bool IsMovable() const { return movable; }
  bool IsStart() const { return isStart; }
  bool IsFinish() const { return isFinish; }
  bool GetTop() const { return top; }
  bool GetBottom() const { return bottom; }
  bool GetLeft() const { return left; }
  bool GetRight() const { return right; }
  bool IsAccelero() const { return isAccelero; }
  void SetMovable(bool state) { movable = state; }

  // The flags as the rules read them, and the same flags set from a catalogue entry.
  TileFlags flags() const { return {movable, isStart, isFinish, top, left, right, bottom, isAccelero}; }
  void setFlags(const TileFlags& f) {
    movable = f.movable;
    isStart = f.isStart;
    isFinish = f.isFinish;
    top = f.top;
    left = f.left;
    right = f.right;
    bottom = f.bottom;
    isAccelero = f.isAccelero;
  }
};
