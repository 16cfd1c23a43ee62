/*
 * Carries a tile from press to landing through a few flags and stored positions. A drag goes
 * through press, aimAt and commitAim, while a ready-made slide enters at start; both then run
 * through step each frame until it returns a landing. The caller answers that with settle or
 * goBack and then finish, which clears movetileDelay and lets canPress succeed again.
 */
#include "core/TileSlide.h"

#include "core/rules/SlideRules.h"

// Overwrites the inches with pixels, so it must run once only: 1 inch at 160 dpi becomes 160, and
// a second call would multiply that again.
void TileSlide::fitThreshold(float dpi) {
  const float pixels = dragTreshold * dpi;
  // A screen that reports no density would make every touch a drag; 5 px is a deliberate nudge.
  dragTreshold = pixels < 1 ? 5.0f : pixels;
}

void TileSlide::press(eng::GameObject* tile, const eng::Vec3& pointer) {
  dragTile = tile;
  isDrag = true;
  dragStart = pointer;
}

void TileSlide::aimAt(const eng::Vec3& pointer) {
  if (eng::distance(dragStart, pointer) < dragTreshold || !dragTile || dragTile->destroyed()) return;
  moveTile = dragTile;
  // The step points against the drag; the tile moves by its negation.
  const CellStep against = stepAgainstDrag(dragStart.x, dragStart.y, pointer.x, pointer.y);
  newPosition = {static_cast<float>(against.dx), static_cast<float>(against.dy), 0};
  const eng::Vec3 p = moveTile->localPosition();
  moveStartPosition = {static_cast<float>(eng::roundToInt(p.x)), static_cast<float>(eng::roundToInt(p.y)), p.z};
  // Subtracting the step moves the tile with the drag: from (2, 3), a step of (-1, 0) ends at (3,
  // 3).
  moveEndPosition = p - newPosition;
  inMove = true;
}

void TileSlide::commitAim(bool cellFree) {
  inMove = false;
  // Set even when the cell is taken, so canPress stays false until release.
  moved = true;
  if (!cellFree) return;
  endTilePosition = moveEndPosition;
  movetileDelay = true;
  tileAnim = true;
}

void TileSlide::release() {
  isDrag = false;
  moved = false;
  inMove = false;
}

// Clears moved, which commitAim sets, because a slide begun here has no held press whose release
// would clear it.
void TileSlide::start(eng::GameObject* tile, const eng::Vec3& from, const eng::Vec3& to) {
  moveTile = tile;
  moveStartPosition = from;
  moveEndPosition = to;
  endTilePosition = to;
  moved = false;
  inMove = false;
  movetileDelay = true;
  tileAnim = true;
}

std::optional<TileSlide::Landing> TileSlide::step(float deltaTime) {
  if (!tileAnim) return std::nullopt;
  if (moveTile == nullptr || moveTile->destroyed()) {
    tileAnim = false;
    movetileDelay = false;
    inMove = false;
    animTileCompletion = 0;
    return std::nullopt;
  }
  // The step starts at 0 and grows each frame. With a ratio of 0.02 and frames of 0.016 s, a
  // one-cell slide covers 0, then 0.8, then the remaining 0.2.
  const eng::Vec3 p = eng::moveTowards(moveTile->localPosition(), endTilePosition, animTileCompletion);
  moveTile->setLocalPosition(p);
  if ((p - endTilePosition).sqrMagnitude() >= 1e-10f) {
    animTileCompletion += (1.0f / ratioTileAnim) * deltaTime;
    return std::nullopt;
  }
  animTileCompletion = 0;
  tileAnim = false;
  return Landing{eng::roundToInt(moveStartPosition.x), eng::roundToInt(moveStartPosition.y),
                 eng::roundToInt(moveEndPosition.x), eng::roundToInt(moveEndPosition.y)};
}

// Needs a live moveTile, so call it straight after a landing, when step has just checked the tile.
void TileSlide::settle() {
  const eng::Vec3 q = moveTile->localPosition();
  moveTile->setLocalPosition({static_cast<float>(eng::roundToInt(q.x)), static_cast<float>(eng::roundToInt(q.y)), q.z});
}

void TileSlide::goBack() { moveTile->setLocalPosition(moveStartPosition); }

void TileSlide::finish() {
  movetileDelay = false;
  inMove = false;
}
