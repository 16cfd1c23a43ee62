/*
 * Rebuilds the whole grid from the children active at that moment, at start and again in each late
 * update, so showing or hiding a child closes or opens its gap without a call from outside. No
 * layout state is kept between passes.
 */
#include "ui/GridLayout.h"

#include <algorithm>
#include <vector>

#include "engine/Ui.h"

void GridLayout::Apply() {
  std::vector<eng::GameObject*> items;
  for (auto* c : gameObject().children())
    if (c->activeSelf() && !c->destroyed()) items.push_back(c);
  // Also guards the divisions by columns below.
  if (columns < 1) return;
  const int count = static_cast<int>(items.size());
  // Three children in five columns make a block three cells wide, which keeps a short single row
  // centred.
  const int cols = std::min(columns, std::max(count, 1));
  // Rounds up: 12 children in 5 columns give (12 + 4) / 5 = 3 rows.
  const int rows = (count + columns - 1) / columns;
  const float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
  const float width = cols * cellSize.x + (cols - 1) * spacing.x;
  const float height = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0;
  if (auto* own = gameObject().getComponent<eng::UiRect>(); own && !own->stretch) own->size = {width, height};
  for (int i = 0; i < count; ++i) {
    const int row = i / columns;
    // A short last row still starts at the reading edge of the block, under the first column.
    const int col = rightToLeft ? cols - 1 - i % columns : i % columns;
    if (auto* r = items[i]->getComponent<eng::UiRect>()) {
      r->anchor = {0.5f, 1.0f};
      r->pivot = {0.5f, 0.5f};
      r->size = cellSize;
      r->stretch = false;
    }
    // Cell centres are measured from the top centre: five default columns are 996 wide, so column
    // 0 sits at x = -498 + 90 = -408.
    items[i]->setLocalPosition({-width / 2 + cellSize.x / 2 + col * stepX, -(cellSize.y / 2 + row * stepY), 0});
  }
}

void GridLayout::start() { Apply(); }
void GridLayout::lateUpdate() { Apply(); }
