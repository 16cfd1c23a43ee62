// The level editor's controller: shows one level of one pack as a grid of tile objects, lets the
// designer pick cells and replace their tiles, grows and shrinks the grid, traces the pipe and
// records it as the solution, scrambles the solved board by slides (counted, undoable), has the
// optimum proved by the solver, saves the level and hands it to the puzzle scene for a test play.
// Positions of tiles are local positions under the tile holder (one unit per cell); pointer
// positions are screen pixels.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/model/Grid2D.h"
#include "core/TileSlide.h"
#include "core/model/Level.h"
#include "core/rules/Board.h"
#include "core/rules/PathRules.h"
#include "core/solver/Solver.h"
#include "core/solver/OptimumProof.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Physics.h"

namespace eng {
class CanvasGroup;
class UiButton;
class UiText;
}  // namespace eng

class LevelEditor : public eng::Cloneable<LevelEditor> {
 public:
  // One scramble slide.
  using Move = BoardMove;

  // Where the proof of the scrambled layout stands, for the optimum label and the save button.
  enum class ProofState { None, Running, Proved, LimitHit, Failed };

  // --- level ---
  std::string difficulty;
  int currentLevelNumber = 1;
  Level currentLevel;
  int currentLevelGridSize = 5;
  float lastGridSize = 5;
  int minimumGridSize = 4;
  int maximumGridSize = 10;
  Grid2D<eng::GameObject*> LevelGrid;
  int fillTileID = 0;  // scene data
  // A cell never filled shows the fill tile this faint (its sprites' alpha), so it reads apart
  // from one the designer filled with the empty-cell piece on purpose (scene data).
  float neverFilledAlpha = 0.35f;
  // Screen width the board with its frame may take, in board sides (scene data): 1.1 leaves a
  // margin on each side.
  float boardWidthShare = 1.1f;
  // Canvas units the controls keep above and below the board, from the safe area's edges (scene
  // data): the board then fills the band between them, as large as the band and the width allow.
  // With both 0 it sits in the middle of the screen, sized by boardWidthShare alone.
  float boardTopUnits = 0;
  float boardBottomUnits = 0;
  // The board's centre in the world, where the view is aimed from an off-centre band.
  eng::Vec3 boardCentre{2.5f, 2.5f, 0};
  eng::Ref<eng::GameObject> startTile;
  eng::Ref<eng::GameObject> finishTile;
  std::vector<eng::GameObject*> tilesPath;
  eng::GameObject* pathCurrent = nullptr;
  eng::Ref<eng::GameObject> selectedTile;
  bool scrambleMode = false;
  eng::RaycastHit2D rayHit;

  // --- scene data ---
  eng::GameObject* tilesHolder = nullptr;
  eng::GameObject* background = nullptr;  // a unit-sized backdrop, scaled to the grid
  eng::GameObject* EditorSelectedTile = nullptr;
  eng::UiButton* saveButton = nullptr;
  eng::UiText* saveLabel = nullptr;  // the save button's caption: reads "Saved" for a moment after a save
  float savedSignSeconds = 1.5f;     // real seconds
  eng::UiButton* scrambleButton = nullptr;
  eng::UiButton* reloadButton = nullptr;
  eng::UiButton* testPlayButton = nullptr;  // saves, then plays the level in the puzzle scene
  eng::UiText* levelText = nullptr;
  eng::UiText* difficultyText = nullptr;
  eng::UiText* gridText = nullptr;
  eng::GameObject* scrambleControls = nullptr;
  eng::UiText* movesCounter = nullptr;
  eng::UiText* optimumText = nullptr;    // the proof's outcome, next to the moves counter
  eng::UiText* scrambleLabel = nullptr;  // the scramble button's caption: what a press will do
  // Controls that change the board's tiles or size; unusable while scrambling, as the proof is
  // about the scramble of the board as it was.
  eng::CanvasGroup* paletteGroup = nullptr;
  std::vector<eng::UiButton*> editingOnlyButtons;

  // --- scramble ---
  int movesCount = 0;
  // The board as the designer has made it (currentLevel keeps the record as read), with the
  // scramble's slides on it; the slides outlive leaving scramble mode.
  Board board;
  Move lastMove;
  // A scramble drag's press and aim, as the puzzle's (its threshold in screen pixels, scene data);
  // the editor applies the aimed slide at once, with no tile animation.
  TileSlide scrambleDrag;
  bool tileMovedDelay = false;  // this press has slid or been spent; the next needs a release

  // --- proof ---
  // The search budget of one proof: past it the scramble count stays the optimum, and the label
  // says the proof hit its limit.
  SolverLimits proofLimits;
  ProofState proofState = ProofState::None;
  SolveResult proofResult;
  // The layout changed since the optimum shown was proved (or read from the file): that number
  // no longer says anything, and a save proves the layout again before it writes.
  bool optimumStale = false;

  // Bound to the controls. A save that reached the disk says so on its button for a moment.
  void SaveLevel();
  void ReloadLevel();
  void NextLevel();
  void PreviousLevel();
  void IncreaseGrid();
  void DecreaseGrid();
  void DifficultyIncrease();
  void DifficultyDecrease();
  void ChangeTile(int newID);
  void LoadLevel(int levelNumber);
  void toggleScramble();
  void Undo();
  void TestPlay();
  // Back to the main menu, slid in from the left.
  void Leave();
  // The record as it would be saved, when its layout is the one the last proof solved and no
  // scramble is under way: only then can it go out as a code, with an optimum that was proved.
  std::optional<LevelData> ShareableRecord() const;

  // Internal steps, public for the scene's own checks and tests.
  void UpdateText();
  void UpdateUI();
  void ResetSelectedTile();
  void UpdateGridSize();
  void ResizeGrid(Grid2D<eng::GameObject*>& grid, int newSize);
  void UpdatePath();
  bool SpaceIsEmpty(const eng::Vec3& positionToCheck) const;
  // Files the tile object that went from (fromX, fromY) to (toX, toY) in LevelGrid, once the board
  // has moved its id.
  void MoveTileObject(eng::GameObject* tile, int fromX, int fromY, int toX, int toY);

  // The preference keys of the editor's place.
  static std::string LastEditedLevelKey(const std::string& pack) { return "LastEditedLevel" + pack; }
  static constexpr const char* kLastEditDifficulty = "LastEditDifficulty";

 protected:
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  // The main camera's view for the grid size and the screen.
  void FitCamera();
  // SaveLevel's work; true when the file on disk now holds the level.
  bool Save();
  void ScrambleStep();
  void ApplySlide();
  // False when no proof can run (no record or no catalogue).
  bool StartProof();
  void ApplyProof(SolveResult result);
  // A tile or the grid size changed outside scramble mode: whatever was proved is of another layout.
  void LayoutChanged();
  // Whether the record about to be saved is the very layout the last proof solved.
  bool ProvedLayoutIs(const LevelData& record) const;
  // Says in the log why nothing was written, and on the optimum label (`shown`, when the label
  // needs it shorter).
  void RefuseSave(const std::string& why, const std::string& shown = "");
  void UpdateButtons();
  void UpdateOptimumText();
  void ReloadScene();
  // The tile object standing in the cell under a screen point, or null.
  eng::GameObject* TileUnder(const eng::Vec3& screenPoint);
  // The first touch's position, or the mouse pointer's when no finger is down; false with neither.
  bool FirstTouch(eng::Vec3& screenPoint, bool mouseNeedsPress) const;
  // Reads the level's file from the user folder into currentLevel. A file that cannot be the level
  // it is named for is renamed aside, so the next save cannot write over what the designer may
  // still want back, and currentLevel stays without a record.
  void ReadLevelFile(int levelNumber);
  void SetAsideDamagedFile(const std::string& fileName, const std::string& damage);
  eng::GameObject* Place(Grid2D<eng::GameObject*>& grid, int id, int x, int y);
  eng::Vec3 CellWorld(int x, int y) const;

  eng::Ref<eng::GameObject> dragTile_;  // the tile a scramble drag began on
  int fittedWidth_ = 0;                 // screen pixels the view was last fitted to
  int fittedHeight_ = 0;
  OptimumProof proof_;
  // The layouts (grid side and cells) of the proof running and of the last one solved.
  LevelData proving_;
  std::optional<LevelData> proved_;
  // What a proof started by Save or TestPlay goes on to once it has proved the optimum.
  enum class AfterProof { Nothing, Save, TestPlay };
  AfterProof afterProof_ = AfterProof::Nothing;
  void MarkNeverFilled(eng::GameObject* cell) const;
  float savedSignLeft_ = 0;  // real seconds the "Saved" caption still shows
};
