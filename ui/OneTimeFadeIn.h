// A surviving full-screen panel that uncovers the screen once, after the scene load that follows
// its creation, and then switches itself off for the rest of the run.
#pragma once
#include <string>

#include "engine/Coroutine.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ui.h"

class OneTimeFadeIn : public eng::Cloneable<OneTimeFadeIn> {
 public:
  static inline OneTimeFadeIn* Instance = nullptr;

  eng::Color newColor;
  float secondsToFade = 0.3f;  // game seconds
  eng::UiImage* fadePanel = nullptr;

  // Scene-loaded listener: fades the panel from 1 to 0. Its arguments are not used.
  void Intro(const std::string& scene, int mode);
  eng::Coroutine AdvancedFade(float from, float to, float time);

  // Builds the run's panel: a surviving canvas drawn over the scenes with an opaque full-screen
  // image, so the first screen comes up from the background colour.
  static OneTimeFadeIn* CreateRunObject(eng::Color panelColor, float secondsToFade);

 protected:
  void awake() override;
  void start() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void setAlpha(float a);
  bool subscribed_ = false;
};
