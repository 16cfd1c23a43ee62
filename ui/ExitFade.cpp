// Unscaled time, so the fade finishes even if the game is paused meanwhile. The alpha always
// starts from 1, whatever it was.
#include "ui/ExitFade.h"

#include "core/GameManager.h"
#include "engine/Time.h"

void ExitFade::onEnable() { GameManager::OnLevelWin.add(this, &ExitFade::OnWin); }
void ExitFade::onDisable() { GameManager::OnLevelWin.remove(this, &ExitFade::OnWin); }

void ExitFade::OnWin(int, const std::string&) { startCoroutine(CrossFade(0.5f)); }

eng::Coroutine ExitFade::CrossFade(float duration) {
  float elapsed = 0;
  if (!rend) co_return;
  auto c = rend->color;
  while (elapsed <= duration) {
    elapsed += eng::Time::unscaledDeltaTime();
    c.a = eng::clamp01(1 - elapsed / duration);
    rend->color = c;
    co_await eng::nextFrame();
  }
}
