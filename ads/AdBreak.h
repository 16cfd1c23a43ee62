// When an ad may come up, and what waits for it to go. An ad never covers a sliding tile, the
// ball's run, the level's opening or closing animation or a scene slide: a network asks
// SceneIsQuiet() before it shows anything. Whatever the game wanted to do next (the win
// screen's next level) waits in AfterAd until the ad has gone.
#pragma once
#include <functional>

class AdBreak {
 public:
  // Nothing on screen is moving that an ad would hide.
  static bool SceneIsQuiet();
  // An ad covers the screen.
  static bool Showing() { return depth_ > 0; }
  // A network's ad comes up and goes again; pairs must match.
  static void Begin();
  static void End();
  // Runs then now when no ad covers the screen, else once the last one has gone.
  static void AfterAd(std::function<void()> then);
  // Forgets a break left open (a run torn down mid-ad, a test between cases).
  static void Reset();

 private:
  static inline int depth_ = 0;
};
