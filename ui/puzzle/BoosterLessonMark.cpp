/*
 * Hangs a pulsing ring on each booster tile that is not the start, and shows the rings just while
 * the lesson object is active. The first frame with an active lesson creates them through Place;
 * after that lateUpdate drives them all from one shared phase, so they pulse together in real
 * time.
 */
#include "ui/puzzle/BoosterLessonMark.h"

#include <cmath>
#include <numbers>

#include "core/GameManager.h"
#include "core/model/Tile.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Time.h"

namespace {
// A little larger than the tile, over the tiles but under the shown solution, the ball and the hand.
constexpr float kLessonRingSize = 1.25f, kLessonRingPeriodSeconds = 0.9f;
constexpr int kOrderLessonRing = 10;
constexpr eng::Color kLessonRingColour = eng::Color::hex(0xFFB347);
}  // namespace

void BoosterLessonMark::lateUpdate() {
  const bool playing = lesson && lesson->activeInHierarchy();
  if (playing && !placed_) Place();
  phase_ += eng::Time::unscaledDeltaTime() / kLessonRingPeriodSeconds;
  // Maps the sine to 0..1. A quarter period in, breath is 1, giving size 1.35 and alpha 1; at the
  // low point they are 1.25 and 0.65.
  const float breath = 0.5f + 0.5f * std::sin(phase_ * 2 * std::numbers::pi_v<float>);
  for (eng::SpriteRenderer* r : rings_) {
    if (!r || r->gameObject().destroyed()) continue;
    r->gameObject().setActive(playing);
    const float size = kLessonRingSize * (1 + 0.08f * breath);
    r->size = {size, size};
    r->color.a = 0.65f + 0.35f * breath;
  }
}

void BoosterLessonMark::Place() {
  // Set before the checks below, so the board is searched once and rings are never doubled.
  placed_ = true;
  if (!game) return;
  const int n = game->TilesGrid.size();
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y)
      if (eng::GameObject* tile = game->TilesGrid.at(x, y); tile && !tile->destroyed())
        if (auto* t = tile->getComponent<Tile>(); t && t->isAccelero && !t->isStart) {
          eng::GameObject* o = eng::createObject("BoosterLessonMark", tile);
          rings_.push_back(o->addComponentConfigured<eng::SpriteRenderer>([](eng::SpriteRenderer& r) {
            r.sprite = eng::Resources::loadSprite("Sprites/fx_ring");
            r.size = {kLessonRingSize, kLessonRingSize};
            r.sortingOrder = kOrderLessonRing;
            r.color = kLessonRingColour;
          }));
        }
}
