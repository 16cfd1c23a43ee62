// Fades a world sprite out over half a second of real time when a level is won.
#pragma once
#include <string>

#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

class ExitFade : public eng::Cloneable<ExitFade> {
 public:
  eng::SpriteRenderer* rend = nullptr;  // scene data

  // GameManager::OnLevelWin listener.
  void OnWin(int level, const std::string& dif);
  eng::Coroutine CrossFade(float duration);

 protected:
  void onEnable() override;
  void onDisable() override;
};
