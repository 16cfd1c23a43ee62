// One tile's slide, from the press on it to its landing a cell over: the drag that aims it (a
// press on a movable tile, then a pull past the threshold, against which the cell is chosen), the
// same hand-over from a key or a script, and the tile following its way there frame by frame.
// Positions are local positions under the tile holder (one unit per cell); pointer positions are
// screen pixels. The board controller reads the pointer for it, asks the board whether the aimed
// cell is free, and applies the landed slide to the board.
#pragma once
#include <optional>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Physics.h"

class TileSlide {
 public:
  // --- scene data ---
  float dragTreshold = 1;       // inches until the scene starts, pixels from then on
  float ratioTileAnim = 0.02f;  // the step grows by 1 / ratioTileAnim per second

  // --- state ---
  eng::RaycastHit2D rayHit;  // what the pointer is over, this frame
  bool isDrag = false;       // a press on a movable tile is held
  bool moved = false;        // this press has aimed (or slid) already
  bool inMove = false;       // aimed: the cell is chosen, the slide starts next frame if it is free
  bool movetileDelay = false;
  bool tileAnim = false;  // the tile is on its way
  eng::GameObject* dragTile = nullptr;
  eng::Vec3 dragStart;
  eng::GameObject* moveTile = nullptr;
  eng::Vec3 newPosition;
  eng::Vec3 moveStartPosition;
  eng::Vec3 moveEndPosition;
  eng::Vec3 endTilePosition;
  float animTileCompletion = 0;  // cells per frame

  // The drag threshold from inches into pixels on a screen of this density.
  void fitThreshold(float dpi);

  // Whether a press may take a tile now: no drag held, no slide under way or just aimed.
  bool canPress() const { return !isDrag && !movetileDelay && !moved; }
  void press(eng::GameObject* tile, const eng::Vec3& pointer);
  // While the press is held and has not aimed: once the pointer is past the threshold, the cell
  // against the drag is chosen (the aim).
  void aimAt(const eng::Vec3& pointer);
  // The frame after the aim: the tile goes when its cell is free, else the press is spent.
  void commitAim(bool cellFree);
  // The press is over: an aim it cut short must not outlive it, or the next press on any tile
  // would start this old slide instead.
  void release();

  // A slide handed over ready-aimed (a key, a script): `tile` goes from `from` to `to`.
  void start(eng::GameObject* tile, const eng::Vec3& from, const eng::Vec3& to);

  // The cells a slide left and arrived at, once its tile is there.
  struct Landing {
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
  };
  // One frame of the tile's way; the landing in the frame it arrives. A tile that went away under
  // the slide (a reload in the same frame) ends it with nothing to land.
  std::optional<Landing> step(float deltaTime);
  // After a landing: the board took the slide (the tile sits exactly on its cell) or refused it
  // (the tile goes back to where it started); either way the slide is over.
  void settle();
  void goBack();
  void finish();
};
