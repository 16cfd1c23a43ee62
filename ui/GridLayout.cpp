// Children are placed by their offset from the parent's centre (anchor and pivot at the middle),
// so the block stays centred however wide the screen is.
#include "ui/GridLayout.h"

#include <algorithm>

#include "engine/Ui.h"

void GridLayout::Apply() {
  std::vector<eng::GameObject*> items;
  for (auto* c : gameObject().children())
    if (c->activeSelf()) items.push_back(c);
  if (items.empty() || columns < 1) return;
  const int count = static_cast<int>(items.size());
  const int cols = std::min(columns, count);
  const int rows = (count + columns - 1) / columns;
  const float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
  const float width = cols * cellSize.x + (cols - 1) * spacing.x;
  const float height = rows * cellSize.y + (rows - 1) * spacing.y;
  for (int i = 0; i < count; ++i) {
    const int col = i % columns, row = i / columns;
    if (auto* r = items[i]->getComponent<eng::UiRect>()) {
      r->anchor = {0.5f, 0.5f};
      r->pivot = {0.5f, 0.5f};
      r->size = cellSize;
    }
    const float x = -width / 2 + cellSize.x / 2 + col * stepX;
    const float y = height / 2 - cellSize.y / 2 - row * stepY;
    items[i]->setLocalPosition({x, y, 0});
  }
}

void GridLayout::lateUpdate() { Apply(); }
