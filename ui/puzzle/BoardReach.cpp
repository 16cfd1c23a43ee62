/*
 * Supplies the geometry and board lookups that the flight effects share. barEdge turns a bar's
 * screen rectangle into a world height, flightRoom takes the smaller gap between a tile and two
 * such heights, and a caller can scale that gap into an alpha for setAlphaOfTree.
 */
#include "ui/puzzle/BoardReach.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/GameManager.h"
#include "core/model/Tile.h"
#include "engine/Camera.h"
#include "engine/Sprite.h"
#include "engine/Ui.h"

float barEdge(const eng::UiRect* bar, bool top) {
  eng::Camera* cam = eng::Camera::main();
  if (!bar || !cam) return top ? 1e9f : -1e9f;
  const plat::RectF r = bar->screenRect();
  return cam->screenToWorldPoint({0, top ? r.y : r.y + r.h, 0}).y;
}

float flightRoom(const eng::GameObject& tile, float floor, float ceiling) {
  eng::Vec3 at, scale;
  float degrees = 0;
  tile.worldPose(at, degrees, scale);
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  // Half the height of a turned square: a tile of scale 1 reaches 0.5 upright but about 0.71 at 45
  // degrees, so a spinning tile nears a bar sooner.
  const float reach = 0.5f * std::max(scale.x, scale.y) * (std::abs(std::cos(r)) + std::abs(std::sin(r)));
  return std::min(at.y - reach - floor, ceiling - (at.y + reach));
}

void setAlphaOfTree(eng::GameObject* o, float alpha) {
  if (auto* r = o->getComponent<eng::SpriteRenderer>()) r->color.a = alpha;
  for (int i = 0; i < o->childCount(); ++i) setAlphaOfTree(o->child(i), alpha);
}

eng::GameObject* finishTileOf(const GameManager& gm) {
  const int n = gm.TilesGrid.size();
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y)
      if (eng::GameObject* o = gm.TilesGrid.at(x, y); o && !o->destroyed())
        if (auto* t = o->getComponent<Tile>(); t && t->isFinish) return o;
  return nullptr;
}
