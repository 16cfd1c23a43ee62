// Filling the win screen's star row from the stored result.
#include "core/WinStars.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/TestPlaySession.h"
#include "core/model/ProgressKeys.h"
#include "engine/Prefs.h"

void WinStars::ShowStars() {
  GM = GameManager::instance;
  if (GM == nullptr) return;
  // A test play stores nothing: its own result is what there is to show.
  const int n = TestPlaySession::active ? GM->earnedStars
                                        : eng::Prefs::getInt(progress::starKey(GM->Difficulty, GM->LevelNumber), 0);
  const int shown = std::clamp(n, 0, static_cast<int>(stars.size()));
  for (int i = 0; i < shown; ++i)
    if (stars[static_cast<std::size_t>(i)]) stars[static_cast<std::size_t>(i)]->setActive(true);
}
