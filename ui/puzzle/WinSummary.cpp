#include "ui/puzzle/WinSummary.h"

#include <string>

#include "core/GameManager.h"
#include "engine/Ui.h"

void WinSummary::onEnable() {
  if (!game || !game->currentLevel.DataLevel) return;
  shownMoves = game->movesCount;
  shownTarget = game->currentLevel.DataLevel->optimumMoves;
  shownBest = game->Choice().bestStars(game->earnedStars);
  if (moves) {
    moves->setText(std::to_string(shownMoves));
    // Gold when the target was met, so the number itself says whether there was room to do better.
    moves->color = shownMoves <= shownTarget ? metTargetColour : eng::Color::white();
  }
  if (target) target->setText(std::to_string(shownTarget));
  for (int i = 0; i < 3; ++i)
    if (best[i] && i < shownBest) best[i]->sprite = fullStar;
}
