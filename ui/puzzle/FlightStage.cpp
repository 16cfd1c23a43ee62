/*
 * While levelEndAnim is set, recomputes every tile's alpha each frame from its current pose and
 * the bars' current edges.
 */
#include "ui/puzzle/FlightStage.h"

#include <algorithm>

#include "core/GameManager.h"
#include "ui/puzzle/BoardReach.h"

void FlightStage::lateUpdate() {
  if (!game || !game->levelEndAnim) return;
  const float floor = barEdge(bottomBar, false), ceiling = barEdge(topBar, true);
  const int n = game->TilesGrid.size();
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y)
      if (eng::GameObject* tile = game->TilesGrid.at(x, y); tile && !tile->destroyed()) {
        // A room of 0.14 gives alpha 0.4; a negative room clamps to 0.
        setAlphaOfTree(tile, std::clamp(flightRoom(*tile, floor, ceiling) / kFlightFadeCells, 0.0f, 1.0f));
      }
}
