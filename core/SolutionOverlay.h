// The level's answer laid over the board: a copy of every tile of the solved pipe in its solved
// cell, hidden until a hint shows it in the answer's colours above the tiles, and hidden again by
// the next touch of the board or press of the button.
#pragma once
#include <vector>

#include "core/model/Grid2D.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

class SolutionOverlay {
 public:
  // --- scene data ---
  eng::Color solutionTileColor{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
  eng::Color solutionPathColor{1, 0, 0, 1};

  // --- state ---
  Grid2D<eng::GameObject*> solution;  // the answer's tile in each cell it fills, else null
  bool solutionShown = false;

  // Lays the answer's (cell, tile id) pairs out, hidden, on an n x n board whose cell (0, 0) is at
  // `origin` under `holder`. A pair naming a cell off the board or a tile outside the catalogue's
  // catalogueSize is skipped rather than trusted.
  void build(const std::vector<int>& pairs, int n, const eng::Vec3& origin, eng::GameObject* holder, int catalogueSize);
  void show();
  void hide();
};
