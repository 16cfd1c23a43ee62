// A scene's fade panel: timed fades of its alpha on the smoothed game-time frame duration.
#pragma once
#include <functional>

#include "engine/Coroutine.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ui.h"

class FadeMaster : public eng::Cloneable<FadeMaster> {
 public:
  // The most recently created FadeMaster (a later one replaces an earlier one).
  static inline FadeMaster* Instance = nullptr;

  eng::Color newColor;         // the panel's colour; the fades set only its alpha
  float secondsToFade = 0.3f;  // game seconds
  eng::UiImage* fadePanel = nullptr;
  bool fadeIn = true;  // fade in when the scene starts

  // Alpha 1 to 0 over secondsToFade.
  void Intro();
  // Alpha 0 to 1 over secondsToFade.
  void Outro();
  // Alpha 0 to 1, then action.
  void FadeAndDo(std::function<void()> action);
  // The timed sequence behind the three above.
  eng::Coroutine AdvancedFade(float from, float to, float time, std::function<void()> postFade);

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void setAlpha(float a);
};
