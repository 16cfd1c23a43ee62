// Scene changes hidden behind a panel that slides in from one side, covers the screen while the
// next scene loads, and slides on out of the other side. One per run, on a surviving object.
#pragma once
#include <optional>
#include <string>

#include "engine/Coroutine.h"
#include "engine/Math.h"
#include "engine/Object.h"

class SlideMaster : public eng::Cloneable<SlideMaster> {
 public:
  enum class dir { LEFT = 0, RIGHT = 1 };

  // The live slide master; null when none is awake.
  static inline SlideMaster* instance = nullptr;
  // A slide runs, from the first step of the slide in to the last step of the slide out.
  static inline bool slideInProgress = false;
  // Side the last slide came in from; it leaves on the other.
  static inline dir lastDirection = dir::LEFT;

  // The covering panel: a UI object on this object's canvas.
  eng::GameObject* Panel = nullptr;
  // Length of one slide, game seconds.
  float slideTime = 0.5f;
  // Start and end of the current slide, in canvas units (the overlay's own frame).
  eng::Vec3 LastPos;
  eng::Vec3 NewPos;
  // Markers: off-screen left, off-screen right, screen centre.
  eng::GameObject* leftSide = nullptr;
  eng::GameObject* rightSide = nullptr;
  eng::GameObject* mid = nullptr;
  // The markers' positions, read when the scene starts.
  eng::Vec3 Left;
  eng::Vec3 Right;
  eng::Vec3 Zero;

  // Cover from the left (backward moves) or the right (forward moves), then load newScene.
  void SlideFromLeft(const std::string& newScene);
  void SlideFromRight(const std::string& newScene);
  // The same through the run's slide master, or the scene loaded at once when none is awake (a
  // test's world, a tool): every way out of a screen says only where it goes and which way.
  static void GoBackTo(const std::string& newScene);
  static void GoOnTo(const std::string& newScene);

  // The timed sequence of one slide; without a scene name it is the slide out.
  eng::Coroutine Slide(std::optional<std::string> sceneName, float time);
  // Scene-loaded listener: starts the slide out. Its arguments are not used.
  void SlideOut(const std::string& scene, int mode);
  // Screen-size listener: the markers move to the new width, and the panel and a running slide
  // keep their share of the screen, so the panel never rests on the screen after a resize.
  void OnScreenResized(int width, int height);

  // Builds the run's slide master: a surviving object with a high-sorting canvas, the full-screen
  // panel (parked off-screen left, hidden) and the three markers one screen width apart.
  static SlideMaster* CreateRunObject(float slideTimeSeconds, eng::Color panelColor);

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void beginSlide(const eng::Vec3& from, dir side, const std::string& newScene);
  bool subscribed_ = false;
  // The slide under way is the panel leaving a loaded scene.
  bool revealing_ = false;
  bool resizeSubscribed_ = false;
};
