// Filling the win screen's star row from the stored result.
#include "core/WinStars.h"

#include <algorithm>

#include "core/GameManager.h"

void WinStars::ShowStars() {
  GM = GameManager::instance;
  if (GM == nullptr) return;
  // A test play stores nothing: its own result is what there is to show.
  const int n = GM->Choice().bestStars(GM->earnedStars);
  const int shown = std::clamp(n, 0, static_cast<int>(stars.size()));
  for (int i = 0; i < shown; ++i)
    if (stars[static_cast<std::size_t>(i)]) stars[static_cast<std::size_t>(i)]->setActive(true);
}
