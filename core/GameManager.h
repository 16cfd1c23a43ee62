// The puzzle scene's controller: sets the board up from the chosen level and wires the scene's
// pieces in the order a frame runs them (begin wave, ball, slide, drag, release). The live board
// and its moves are a Board; a tile's slide is a TileSlide, the begin wave and the fly-off a
// BoardFlight, the ball's run a BallRun, the answer a SolutionOverlay, a win's record recordWin.
// What is left here is the scene's behaviour: when each of them starts, what follows it, the
// buttons' state, the ways out, and the static events that tell the rest of the game.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/BoardFlight.h"
#include "core/PauseHolds.h"
#include "core/SolutionOverlay.h"
#include "core/TileSlide.h"
#include "core/model/Grid2D.h"
#include "core/model/Level.h"
#include "core/model/LevelChoice.h"
#include "core/rules/Board.h"
#include "core/rules/PathRules.h"
#include "engine/Coroutine.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "motion/BallRun.h"

namespace eng {
class UiButton;
class UiText;
}  // namespace eng
class AnimatedSolve;

class GameManager : public eng::Cloneable<GameManager> {
 public:
  // Listener kinds: (level number from 1, pack name as the controller holds it), and none.
  using LevelEvent = eng::Event<int, const std::string&>;
  using GameEvent = eng::Event<>;
  using HintsEvent = eng::Event<>;

  // Class-wide, so listeners outlive the puzzle scene. OnDragStart, OnLevelLoaded and OnHintUsed
  // are never raised by the board; they exist for listeners that subscribe to them.
  static inline LevelEvent OnLevelWin, OnPackFinish, OnLevelChange;
  static inline GameEvent OnDragStart, OnLevelLoaded, OnBallFinish, OnTileMove, OnBallRolling, OnBallAccelero, TilePop,
      OnBallOnAcceleroTile;
  static inline HintsEvent OnHintUsed;

  // One completed slide, kept for undo.
  using Move = BoardMove;

  // The controller of the current puzzle scene; null between scenes.
  static inline GameManager* instance = nullptr;

  // --- level and board (set-up) ---
  std::string Difficulty = "easy";
  int LevelNumber = 1;
  // The level as read; the board being played is `board`.
  Level currentLevel;
  bool hasLevel = false;  // currentLevel was made by LoadLevel
  int GridSize = 5;
  Grid2D<eng::GameObject*> TilesGrid;
  eng::GameObject* tilesHolder = nullptr;  // scene data: parent of every placed tile (the board frame)
  eng::GameObject* background = nullptr;   // scene data: backdrop, a unit square at scale 1
  eng::GameObject* ballObject = nullptr;   // scene data
  // The start tile (spelled startTile because start() is the engine's scene-start call).
  eng::GameObject* startTile = nullptr;
  eng::GameObject* finish = nullptr;
  eng::GameObject* farthestTile = nullptr;
  eng::UiText* movesCountText = nullptr;  // scene data
  eng::UiText* levelCountText = nullptr;  // scene data
  bool DEBUG = false;
  bool DEBUG_PATH = false;
  eng::GameObject* DebugObject = nullptr;  // scene data: marker template
  Grid2D<eng::GameObject*> DebugGrid;

  // --- sliding ---
  // The drag, or the key's or script's hand-over, and the tile on its way (its tunables are scene data).
  TileSlide slide;
  int movesCount = 0;

  // --- path and ball ---
  eng::GameObject* pathCurrent = nullptr;
  std::vector<eng::GameObject*> tilesPath;
  // The ball's run along the closed pipe (its speeds are scene data).
  BallRun ballRun;
  eng::UiButton* fastButton = nullptr;   // scene data
  eng::GameObject* winScreen = nullptr;  // scene data
  bool levelEndAnim = false;

  // --- undo ---
  // The live board: the tile ids as the player has slid them, the slides made and their undo.
  Board board;
  Move lastMove;
  eng::UiButton* undoButton = nullptr;  // scene data

  // --- solution ---
  // The answer over the board (its colours are scene data).
  SolutionOverlay solutionOverlay;
  AnimatedSolve* anSol = nullptr;  // scene data

  // --- begin and end animations ---
  // The begin wave and the fly-off themselves (their tunables are scene data).
  BoardFlight flight;
  bool levelBeginAnim = false;
  bool DEBUG_END_ANIMATION = false;

  // --- flow ---
  // Paused while any hold is held: the pause menu and the win screen here, offers and ads from
  // their own components (see PauseHolds).
  PauseHolds UI_PAUSE;
  eng::GameObject* pauseMenu = nullptr;  // scene data

  // Set-up.
  void LoadLevel();
  void UpdateUI();
  static void DestroyObjectArray(Grid2D<eng::GameObject*>& obj, int i, int j);

  // Sliding.
  bool SpaceIsEmpty(const eng::Vec3& positionToCheck) const;
  // Files the tile object that went from (fromX, fromY) to (toX, toY) in TilesGrid, once the board
  // has moved its id.
  void MoveTileObject(eng::GameObject* tile, int fromX, int fromY, int toX, int toY);
  void FakeMove(const eng::Vec3& moveStartPosition, const eng::Vec3& moveEndPosition);
  // Whether the board takes a slide now: no slide, ball, begin or end animation running, no pause.
  bool AcceptsSlide() const;
  // Slides the movable tile on cell (x, y) one cell by (dx, dy) if that cell is free, as a drag
  // would; false (and nothing changes) when the slide is not allowed.
  bool KeyboardSlide(int x, int y, int dx, int dy);
  // The movable tile on cell (x, y), or null.
  eng::GameObject* MovableTileAt(int x, int y) const;

  // Path and ball.
  void UpdatePath();
  void FastForward();
  void UpdateFastButton();
  void ShowWinScreen();

  // Undo.
  void Undo();
  void UpdateUndo();
  // Whether Undo() would refuse now, whatever the stack holds.
  bool UndoLocked() const;

  // Shows the answer over the board, for a hint, or hides it again when it shows.
  void ShowSolution();

  // Animations.
  void BeginStartAnimation() { levelBeginAnim = true; }
  void EndBeginAnimation() { levelBeginAnim = false; }
  void BeginEndAnimation();
  void EndAnimationEnd();

  // Flow.
  void NextLevel();
  void ReloadLevel();
  // Stops game time under the pause menu.
  void Pause();
  // Game time runs again: the one place, besides Pause, that sets the game's time scale. Class-wide,
  // as a panel's closer may call it when no board is left.
  static void ResumeTime();
  void ReturnToMenu();
  // Stars of the last win by the star rule, whether or not they were stored.
  int earnedStars = 0;
  // Which level this is (pack, daily, made, test play): its header number and where its stars live.
  LevelChoice Choice() const;
  // Screen-size listener: the camera is fitted to the board again, in the middle of a level too.
  void OnScreenResized(int width, int height);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  // The camera's view for the board on this screen: the board's size, one more on tall screens,
  // and wide enough for every column on a screen narrower than a phone.
  void FitCamera();
  // World units kept clear on each side of the board when the view grows to fit its width.
  static constexpr float kBoardSideMargin = 0.2f;
  bool resizeSubscribed_ = false;
  void BeginAnimationStep();
  void EndAnimationDebugTrigger();
  void BallStep();
  void SlideAnimationStep();
  void DragStep();
  void DebugMarkersStep();
  // The star and completion keys of a won level.
  void StoreWinResult();
  // The way out of an editor's test play: back to the editor.
  void LeaveTestPlay();
};
